/*
 * Drives the item screen: it draws the deck row and inventory list from the profile store, opens a
 * window on a tapped item, and equips, takes out or buys a slot from there. A tap remembers the
 * item and its count in winItem and winItemCount, and the window's buttons act on those. Deck and
 * DeckItemsCount are parallel lists in the store, so edits touch both. Equipping and taking out
 * only mark the deck as edited, and the save follows when the screen is disabled, the game quits
 * or focus is lost; buying a slot saves at once.
 */
#include "items/ui/inventry_manager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "data/data_manager.h"
#include "data/find_profile_store.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/tween/easing.h"
#include "engine/ui/window.h"
#include "widgets/window_tweens.h"

namespace items {

namespace {

// The item window grows in with a little overshoot and shrinks away, as the lobby's windows do.
const engine::ui::WindowTween kWindowOpens{engine::ui::WindowMotion::Scale, 1.0f, 0.3f, engine::Ease::InOutBack};
const engine::ui::WindowTween kWindowCloses{engine::ui::WindowMotion::Scale, widgets::kWindowClosedScale, 0.3f,
                                            engine::Ease::InBack};

// An unset or vanished object is skipped, so callers need not test their references.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// The shortest decimal text that reads back as the same float ("1.5", "2", "0.25").
std::string ShortestDecimal(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating zero, so the string is built from the start and end pointers.
  return {text, result.ptr};
}

}  // namespace

const engine::Operations& InventryMneger::operations() const {
  // Built once, on the first call, and shared by every instance; the entries are member pointers,
  // so they hold no object.
  static const engine::Operations table{
      {"OpenWin", engine::Op(&InventryMneger::OpenWin)},
      {"TapInventryItem", engine::Op(&InventryMneger::TapInventryItem)},
      {"TapDeckItem", engine::Op(&InventryMneger::TapDeckItem)},
      {"CloseItemWin", engine::Op(&InventryMneger::CloseItemWin)},
      {"OnEquipButton", engine::Op(&InventryMneger::OnEquipButton)},
      {"OnFuseButton", engine::Op(&InventryMneger::OnFuseButton)},
      {"OnSlotAddButton", engine::Op(&InventryMneger::OnSlotAddButton)}};
  return table;
}

// =====================================================================================================
// [SECTION] Set-up and the deck row
// =====================================================================================================

void InventryMneger::Start() {
  if (Itemwindow) windowr = Itemwindow->gameObject().GetComponent<engine::ui::RectTransform>();
  dataManeger = data::FindProfileStore("InventryMneger", "the item screen stays empty");
  scroller = gameObject().GetComponent<RecyclableScroller>();
  if (!dataManeger) return;
  // The slot list comes first because SetDeckItem at the end draws into DeckSlots.
  SetDeckSlotsList();
  SetInventryItem();
  SetSlotsActive();
  SetDeckItem();
}

void InventryMneger::SetDeckSlotsList() {
  if (!dataManeger) return;
  // Clamped so the copy below stays inside AllDeckSlots: with 10 slots, a DeckSize of 12 takes 10
  // and -1 takes none.
  const auto unlocked = static_cast<std::size_t>(std::clamp(dataManeger->DeckSize, 0, static_cast<int>(AllDeckSlots.size())));
  DeckSlots.assign(AllDeckSlots.begin(), AllDeckSlots.begin() + static_cast<std::ptrdiff_t>(unlocked));
}

void InventryMneger::SetInventryItem() {
  if (!dataManeger || !scroller) {
    engine::Log::Error("InventryMneger: no profile store or inventory list to fill");
    return;
  }
  scroller->InitData(dataManeger->Inventry, dataManeger->InventryItemsCount);
}

void InventryMneger::SetSlotsActive() {
  if (!dataManeger) return;
  const int n = dataManeger->DeckSize;
  engine::Log::Info("DeckSize=" + std::to_string(n));
  Show(AddSlotButton1, n < kSecondButtonFrom);
  Show(AddSlotButton2, n >= kSecondButtonFrom && n < kDeckSlots);
  for (std::size_t i = 0; i < AllDeckSlots.size(); ++i) {
    ItemSlot_Sc* view = AllDeckSlots[i].get();
    // The slot's parent is switched here, while SetDeckItem switches the slot itself, so an
    // unlocked slot without an item still shows its frame.
    engine::Transform* frame = view != nullptr ? view->transform().parent() : nullptr;
    if (frame != nullptr) frame->gameObject().SetActive(static_cast<int>(i) < n);
  }
}

void InventryMneger::SetDeckItem() {
  if (!dataManeger) return;
  // Hiding all first clears slots the deck no longer reaches: after going from 3 items to 2, the
  // third would otherwise keep its old picture.
  for (const auto& slot : DeckSlots)
    if (slot) slot->gameObject().SetActive(false);
  const std::vector<ItemRef>& deck = dataManeger->Deck;
  const std::vector<int>& counts = dataManeger->DeckItemsCount;
  for (std::size_t i = 0; i < deck.size(); ++i) {
    // Entries before the bad one stay drawn; the rest are left hidden.
    if (i >= DeckSlots.size() || i >= counts.size()) {
      engine::Log::Error("InventryMneger: deck entry " + std::to_string(i) + " has no unlocked slot or count (" +
                         std::to_string(DeckSlots.size()) + " slots, " + std::to_string(counts.size()) + " counts)");
      return;
    }
    ItemSlot_Sc* view = DeckSlots[i].get();
    // An empty entry leaves its slot hidden but keeps its position, so later items do not shift.
    if (view == nullptr || !deck[i]) continue;
    view->gameObject().SetActive(true);
    view->ChangeItem(deck[i]->GetIcon(), counts[i], deck[i]->GetRarity(), deck[i]->GetFrameImage());
  }
}

// =====================================================================================================
// [SECTION] The inventory list and the item window
// =====================================================================================================

void InventryMneger::OpenWin() { StartCoroutine(OpenWinI()); }

// Refills the list one frame after the call, handing the scroller the store's current inventory
// before restarting it.
engine::Routine InventryMneger::OpenWinI() {
  co_await engine::NextFrame();
  SetInventryItem();
  if (scroller) scroller->初期化();
}

void InventryMneger::TapInventryItem(int _index) {
  if (dataManeger) OpenEntry(dataManeger->Inventry, dataManeger->InventryItemsCount, _index, false);
}

void InventryMneger::TapDeckItem(int _index) {
  if (dataManeger) OpenEntry(dataManeger->Deck, dataManeger->DeckItemsCount, _index, true);
}

void InventryMneger::OpenEntry(const std::vector<ItemRef>& list, const std::vector<int>& counts, int index, bool fromDeck) {
  // Both lists are checked because item and count are read at the same index, and a count list
  // that is too short would be read past its end.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size() || static_cast<std::size_t>(index) >= counts.size()) {
    engine::Log::Error(std::string("InventryMneger: ") + (fromDeck ? "deck" : "inventory") + " entry " +
                       std::to_string(index) + " does not exist (" + std::to_string(list.size()) + " entries)");
    return;
  }
  OpenItemWindow(list[static_cast<std::size_t>(index)], counts[static_cast<std::size_t>(index)], fromDeck);
}

// Fills and opens the window. It reads the store without testing it, so a caller must have checked
// dataManeger, as both tap methods do.
void InventryMneger::OpenItemWindow(const ItemRef& item, int count, bool fromDeck) {
  if (!item) return;
  winItem = item;
  winItemCount = count;
  if (itemslot_text* window = Itemwindow.get()) {
    window->ChangeItem(item->GetIcon(), winItemCount, item->GetRarity(), item->GetFrameImage());
    window->ChangeText(item->GetExplanatoryText(), item->GetName(), ShortestDecimal(item->GetCoolTime()));
    engine::ui::OpenWindow(window->gameObject(), kWindowOpens, Dimed.get());
  } else {
    Show(Dimed, true);
  }
  const std::vector<ItemRef>& deck = dataManeger->Deck;
  // Compares pointers, so an equal-looking copy of a definition would not count as equipped.
  const bool equipped = std::find(deck.begin(), deck.end(), item) != deck.end();
  // From the inventory, an item already in the deck gets neither button; from the deck, only
  // FuseButton shows.
  Show(EquipButton, !fromDeck && !equipped);
  Show(FuseButton, fromDeck);
}

void InventryMneger::CloseItemWin() {
  if (itemslot_text* window = Itemwindow.get()) {
    engine::ui::CloseWindow(window->gameObject(), kWindowCloses, Dimed.get());
  } else {
    Show(Dimed, false);
  }
}

// =====================================================================================================
// [SECTION] Equip, take out, buy a slot
// =====================================================================================================

void InventryMneger::OnEquipButton() {
  if (!dataManeger || !winItem) return;
  std::vector<ItemRef>& deck = dataManeger->Deck;
  std::vector<int>& counts = dataManeger->DeckItemsCount;
  // A full deck gives up its last item: with DeckSize 3, equipping D into A, B, C leaves A, B, D.
  // The empty test keeps back() off an empty vector when DeckSize is 0.
  if (!deck.empty() && static_cast<int>(deck.size()) >= dataManeger->DeckSize) {
    deck.back() = winItem;
    if (!counts.empty()) counts.back() = winItemCount;
  } else {
    deck.push_back(winItem);
    counts.push_back(winItemCount);
  }
  deckEdited_ = true;
  SetDeckItem();
  CloseItemWin();
}

void InventryMneger::OnFuseButton() {
  if (!dataManeger) return;
  std::vector<ItemRef>& deck = dataManeger->Deck;
  std::vector<int>& counts = dataManeger->DeckItemsCount;
  const auto at = std::find(deck.begin(), deck.end(), winItem);
  if (at != deck.end()) {
    // The position is worked out before the erase, which invalidates the iterator; the count at
    // the same place must go too, or later items would show their neighbour's number.
    const auto index = at - deck.begin();
    deck.erase(at);
    if (static_cast<std::size_t>(index) < counts.size()) counts.erase(counts.begin() + index);
    deckEdited_ = true;
  }
  SetDeckItem();
  CloseItemWin();
}

void InventryMneger::OnSlotAddButton() {
  data::DataManeger* store = dataManeger.get();
  if (store == nullptr) return;
  // The buttons are hidden at ten slots; two presses in one frame could still come past that.
  if (store->DeckSize >= static_cast<int>(AllDeckSlots.size())) {
    engine::Log::Error("InventryMneger: every deck slot is already unlocked");
    return;
  }
  // Having exactly addslotCost gems is enough. Nothing has been changed yet, so leaving here needs
  // no undo.
  if (store->GetGem() < addslotCost) {
    BottomMessage("Not enough gems!!");
    return;
  }
  store->AddGem(-addslotCost);
  store->DeckSize += 1;
  // DeckSize has already grown, so going from 3 to 4 adds the slot at index 3. Slots must be
  // unlocked in order for DeckSlots to stay the front part of AllDeckSlots.
  DeckSlots.push_back(AllDeckSlots[static_cast<std::size_t>(store->DeckSize - 1)]);
  BottomMessage("Increased deck slots!");
  SetSlotsActive();
  store->SaveItemsData();
  store->SaveStarsData();  // the gems paid go with the slot they bought
  // SaveItemsData above is the same call SaveDeckEdit makes, so a pending deck edit needs no
  // second save.
  deckEdited_ = false;
  SetDeckItem();
}

// =====================================================================================================
// [SECTION] Messages and saving
// =====================================================================================================

void InventryMneger::BottomMessage(const std::string& text) {
  engine::Behaviour* lobby = lobbyManeger.get();
  if (lobby == nullptr) {
    engine::Log::Error("InventryMneger: no lobby to show \"" + text + "\"");
    return;
  }
  // The lobby is held as a plain Behaviour and called by operation name, so this code needs no
  // lobby type.
  lobby->CallOperation("BottomMessage", text);
}

// Saves at most once per edit: the flag is cleared first, so a quit seen in Update followed by
// OnDisable does not write twice.
void InventryMneger::SaveDeckEdit() {
  if (!deckEdited_ || !dataManeger) return;
  deckEdited_ = false;
  dataManeger->SaveItemsData();
}

void InventryMneger::Update() {
  // With nothing to save, the quit and focus checks are skipped.
  if (!deckEdited_) return;
  const engine::Engine& e = engine();
  bool leaving = e.quitRequested();
  // Without an input service, the engine's own quit request still triggers the save.
  if (auto* input = engine().FindService<engine::InputSystem>()) {
    leaving = leaving || input->input().quitRequested() || input->input().focusLostThisFrame();
  }
  if (leaving) SaveDeckEdit();
}

// Covers leaving the screen while the game runs on, which Update does not look for.
void InventryMneger::OnDisable() { SaveDeckEdit(); }

}  // namespace items
