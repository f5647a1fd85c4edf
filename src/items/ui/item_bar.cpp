/*
 * Runs the item bar on parallel lists: slots[i] is the object standing at place i, and
 * SlotDeckNo[i] is the position of the deck entry it shows. Start copies the deck and fills
 * SlotDeckNo before anything can fire. A press sets isTouchCT, Update then drains the fill and
 * calls InputTouch, which spends a unit and draws the next entry. A drag passes from OnBeginDrag
 * to OnEndDrag through r and ends in SetItem, which swaps both lists together. CoolTime follows
 * the entry in slot 0, so a change of that slot sets it again.
 */
#include "items/ui/item_bar.h"

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "data/data_manager.h"
#include "data/find_profile_store.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "items/ui/effect_timers.h"
#include "items/ui/item_ability_target.h"
#include "items/ui/item_slot.h"

namespace items {

namespace {

engine::ui::RectTransform* RectOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
}

// An object that is missing or has no rectangle counts as standing at the origin, so callers need
// no null check.
glm::vec2 WorldXY(const engine::Ref<engine::GameObject>& object) {
  const engine::ui::RectTransform* rect = RectOf(object);
  return rect != nullptr ? rect->position() : glm::vec2(0.0f);
}

}  // namespace

// =====================================================================================================
// [SECTION] Set-up
// =====================================================================================================

void ItemManeger::Start() {
  audioSource = gameObject().GetComponent<engine::AudioSource>();
  dataManeger = data::FindProfileStore("ItemManeger", "the bar stays empty");
  if (engine::GameObject* strip = engine::FindWithTag("EffectTimeManeger"))
    ETmaneger = strip->GetComponent<EffectTimeManeger>();

  if (!dataManeger) engine::Log::Error("ItemManeger: no profile store tagged \"DataManeger\"; the bar stays empty");
  if (!dataManeger || dataManeger->Deck.empty()) {
    RemoveBar();
    return;
  }
  // The seven lists are filled in the order of the store's tuple and stay parallel: one position
  // picks the same item in all of them. Firing later lowers DeckCount but removes no element, so
  // the positions kept in SlotDeckNo stay valid.
  std::tie(DeckRarity, DeckFrameImage, DeckSprite, DeckCoolTime, DeckCount, DeckAbilityNo, DeckDuration) =
      dataManeger->GetDeckinGame();
  // The store never hands over an entry without units; if it ever did, drawing would never end.
  if (std::none_of(DeckCount.begin(), DeckCount.end(), [](int n) { return n > 0; })) {
    engine::Log::Error("ItemManeger: the deck has no units left; the bar stays empty");
    RemoveBar();
    return;
  }
  for (int i = 0; i < kSlots; ++i) {
    engine::GameObject* slot = slots.at(static_cast<size_t>(i)).get();
    const int d = DrawEntry();
    if (slot != nullptr) ShowEntry(*slot, d);
    // Pushed even when the slot object is missing, so the indices of SlotDeckNo keep matching
    // those of slots.
    SlotDeckNo.push_back(d);
    if (i == 0) CoolTime = DeckCoolTime[static_cast<size_t>(d)];
    if (slot != nullptr) PlaceSlot(*slot, i);
  }
}

// Draws again until it hits an entry with units, so at least one count must be above zero or the
// loop never ends; Start and InputTouch make sure of that first. With counts {0, 5, 1}, entries 1
// and 2 are equally likely, as the number of units carries no weight.
int ItemManeger::DrawEntry() const {
  const int entries = static_cast<int>(DeckCount.size());
  int d = 0;
  do {
    d = engine::Random::Range(0, entries);
  } while (DeckCount[static_cast<size_t>(d)] == 0);
  return d;
}

void ItemManeger::ShowEntry(engine::GameObject& slot, int d) {
  auto* view = slot.GetComponent<ItemSlot_Sc>();
  if (view == nullptr) {
    engine::Log::Error("ItemManeger: slot \"" + slot.name() + "\" has no ItemSlot_Sc");
    return;
  }
  const auto e = static_cast<size_t>(d);
  view->ChangeItem(DeckSprite[e], DeckCount[e], DeckRarity[e], DeckFrameImage[e]);
}

// Moves and scales the object but leaves the lists alone; keeping slots and SlotDeckNo in step is
// the caller's part.
void ItemManeger::PlaceSlot(engine::GameObject& slot, int place) {
  const glm::vec2 home = WorldXY(slotspo.at(static_cast<size_t>(place)));
  if (auto* rect = slot.GetComponent<engine::ui::RectTransform>()) rect->SetPosition(home);
  slot.transform().SetLocalScale(glm::vec3(place == 0 ? kActiveScale : kWaitingScale));
}

void ItemManeger::RemoveBar() {
  for (const engine::Ref<engine::GameObject>& slot : slots)
    if (slot) engine::Destroy(*slot);
  // Update, InputTouch and OnBeginDrag return early on this flag, so none of them reaches the
  // slots destroyed above.
  NoDeckItems = true;
  OnPointer = false;
  isTouchCT = false;
  if (DeckUI) DeckUI->SetActive(false);
}

// =====================================================================================================
// [SECTION] Charging and firing
// =====================================================================================================

void ItemManeger::InputTouchStart() {
  isTouchCT = true;
  OnPointer = true;
}

void ItemManeger::InputTouchEnd() {
  if (TouchSlider) TouchSlider->SetFillAmount(1.0f);
  isTouchCT = false;
  OnPointer = false;
}

void ItemManeger::LetGo() {
  if (TouchSlider) TouchSlider->SetFillAmount(1.0f);
  isTouchCT = false;
  OnPointer = false;
  // With r empty, an OnDrag or OnEndDrag that still follows does nothing.
  r = engine::Ref<engine::GameObject>();
  if (slowed_) {
    slowed_ = false;
    engine::Time::SetTimeScale(1.0f);
  }
}

void ItemManeger::Update() {
  if (NoDeckItems || !isTouchCT) return;
  engine::ui::Image* fill = TouchSlider.get();
  if (fill == nullptr) {
    engine::Log::Error("ItemManeger: no TouchSlider to charge");
    isTouchCT = false;
    return;
  }
  // A cool time of 2 s and a frame of 0.02 s take 0.01 off the fill, so a full charge lasts 100
  // frames. The clamp turns any overshoot into exactly 0, which the equality test below relies on.
  fill->SetFillAmount(std::clamp(fill->fillAmount() - engine::Time::deltaTime() / CoolTime, 0.0f, 1.0f));
  if (fill->fillAmount() == 0.0f) {
    fill->SetFillAmount(1.0f);
    // Cleared before firing, so one hold fires once and the next charge needs a new press.
    isTouchCT = false;
    InputTouch();
  }
}

void ItemManeger::InputTouch() {
  if (NoDeckItems || SlotDeckNo.empty()) return;
  // Everything a firing touches is checked first, so a missing piece never fires an item for free.
  auto* runner = dynamic_cast<ItemAbilityTarget*>(playerCs.get());
  if (runner == nullptr || !ETmaneger || !dataManeger) {
    engine::Log::Error(std::string("ItemManeger: cannot fire without ") +
                       (runner == nullptr ? "the runner" : (!ETmaneger ? "the effect strip" : "the profile store")));
    return;
  }
  const int c = SlotDeckNo[0];
  const auto ci = static_cast<size_t>(c);
  // An ability the runner did not start costs nothing: no unit, no timer, the same item stays active.
  if (!runner->UseItem(DeckAbilityNo[ci], DeckDuration[ci])) return;
  ETmaneger->AddItem(DeckSprite[ci], DeckDuration[ci]);
  DeckCount[ci] -= 1;
  // Turns the run position into the store's. With counts {0, 3, 0, 1} after the decrement and c =
  // 3, two earlier entries are used up, so the store's position is 1. The range stops before c, so
  // its own count reaching 0 does not shift the result.
  const int spentBefore = static_cast<int>(std::count(DeckCount.begin(), DeckCount.begin() + c, 0));
  dataManeger->UseItem(c - spentBefore);

  if (DeckCount[ci] == 0) {
    // Leaving here keeps DrawEntry from being called with every count at 0.
    if (std::all_of(DeckCount.begin(), DeckCount.end(), [](int n) { return n == 0; })) {
      RemoveBar();
      return;
    }
    // Waiting slots that showed the used-up entry get another one. The loop starts at 1 because
    // slot 0 is redrawn at the end in any case.
    for (size_t i = 1; i < slots.size(); ++i) {
      if (SlotDeckNo[i] != c) continue;
      const int l = DrawEntry();
      if (slots[i]) ShowEntry(*slots[i], l);
      SlotDeckNo[i] = l;
    }
  }
  // The same entry can stand in several slots, so one firing may change more than one number.
  // After an entry's last unit only slot 0 can still match here.
  for (size_t i = 0; i < slots.size(); ++i) {
    if (SlotDeckNo[i] != c || !slots[i]) continue;
    if (auto* view = slots[i]->GetComponent<ItemSlot_Sc>()) view->ChangeCount(DeckCount[ci]);
  }
  const int f = DrawEntry();
  if (slots.at(0)) ShowEntry(*slots[0], f);
  SlotDeckNo[0] = f;
  CoolTime = DeckCoolTime[static_cast<size_t>(f)];
}

// =====================================================================================================
// [SECTION] Dragging and dropping
// =====================================================================================================

void ItemManeger::SetItem(engine::GameObject& g) {
  if (audioSource) audioSource->PlayOneShot(audioSource->clip());
  const auto found = std::find(slots.begin(), slots.end(), engine::Ref<engine::GameObject>(&g));
  if (found == slots.end()) {
    engine::Log::Error("ItemManeger: \"" + g.name() + "\" is not a slot of the bar");
    return;
  }
  const auto from = static_cast<size_t>(found - slots.begin());
  const int e = SlotDeckNo.at(from);

  const glm::vec2 at = WorldXY(engine::Ref<engine::GameObject>(&g));
  size_t to = 0;
  // Measures against the fixed places, not the other slots. The <= gives a tie to the later place:
  // distances 5, 3, 3, 9 choose place 2.
  for (size_t t = 0; t < slotspo.size(); ++t)
    if (glm::distance(at, WorldXY(slotspo[t])) <= glm::distance(at, WorldXY(slotspo[to]))) to = t;

  // Dropped nearest its own place, the slot snaps back and the lists stay as they are.
  if (to == from) {
    PlaceSlot(g, static_cast<int>(from));
    return;
  }
  // The object and its entry number move together. Dropping slot 2 on place 0 sends the former
  // active slot to place 2 at the waiting scale and makes the dragged one active; e was read
  // earlier because SlotDeckNo[from] is overwritten first.
  engine::Ref<engine::GameObject> other = slots.at(to);
  slots[from] = other;
  SlotDeckNo[from] = SlotDeckNo[to];
  if (other) PlaceSlot(*other, static_cast<int>(from));
  slots[to] = engine::Ref<engine::GameObject>(&g);
  SlotDeckNo[to] = e;
  PlaceSlot(g, static_cast<int>(to));
  // A swap between two waiting places leaves the active entry alone, so its cool time stands.
  if (from == 0 || to == 0) CoolTime = DeckCoolTime.at(static_cast<size_t>(SlotDeckNo[0]));
}

void ItemManeger::OnBeginDrag(const engine::ui::PointerEventData& event) {
  r = nullptr;
  if (NoDeckItems || event.pointerPressRaycast == nullptr) return;
  // The slot itself, or the slot a part of which was pressed.
  for (engine::Transform* at = &event.pointerPressRaycast->transform(); at != nullptr; at = at->parent()) {
    const engine::Ref<engine::GameObject> candidate(&at->gameObject());
    if (std::find(slots.begin(), slots.end(), candidate) == slots.end()) continue;
    r = candidate;
    break;
  }
  if (!r) return;
  r->transform().SetAsLastSibling();  // drawn over the other slots while it moves
}

void ItemManeger::OnDrag(const engine::ui::PointerEventData& event) {
  if (!r) return;
  const glm::vec3 screen(event.position, 0.0f);
  // Without a canvas the pointer's screen position is used unchanged.
  const glm::vec3 world = UICamera ? UICamera->ScreenToWorldPoint(screen) : screen;
  if (auto* rect = r->GetComponent<engine::ui::RectTransform>()) rect->SetPosition(glm::vec2(world));
}

void ItemManeger::OnEndDrag(const engine::ui::PointerEventData&) {
  if (!r) return;
  engine::GameObject& dropped = *r;
  r = nullptr;
  SetItem(dropped);
}

void ItemManeger::OnPointerEnter(const engine::ui::PointerEventData&) {
  OnPointer = true;
  engine::Time::SetTimeScale(kSlowTimeScale);
  slowed_ = true;
}

void ItemManeger::OnPointerExit(const engine::ui::PointerEventData&) {
  OnPointer = false;
  engine::Time::SetTimeScale(1.0f);
  slowed_ = false;
}

void ItemManeger::OnDestroy() {
  // The flag limits this to a slowdown the bar itself began, so a time scale set elsewhere is left
  // as it is.
  if (slowed_) engine::Time::SetTimeScale(1.0f);
}

void ItemFireControl::OnPointerDown(const engine::ui::PointerEventData&) {
  if (bar) bar->InputTouchStart();
}

// Releasing early discards the partial charge, since InputTouchEnd refills the gauge; after a
// firing it is already full.
void ItemFireControl::OnPointerUp(const engine::ui::PointerEventData&) {
  if (bar) bar->InputTouchEnd();
}

}  // namespace items
