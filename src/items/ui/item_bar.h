#pragma once
// ItemManeger: the run's item bar. Tag "ItemManeger"; it sits on the bar's panel (the area whose
// hovering slows the game), under DeckUI, the root that also holds the firing control.
//
// Four slots show entries of the run's copy of the deck; slot 0 is the active one, drawn larger, and the
// only one that fires. Holding the firing control runs a charge fill over the active item's CoolTime
// (scaled time); when the fill reaches 0 the item fires: the runner performs its ability, the effect
// strip shows a timer, one unit is used in the run copy and in the profile store (which saves), the
// slots showing it are refreshed and a new random entry becomes active. Dragging a slot and dropping it
// swaps it with the slot at the nearest place. While the pointer is over the bar the game runs at time
// scale 0.1 (given back to 1 when it leaves, or when the bar ends with the scene). Once every unit is
// used the slots are destroyed and DeckUI hidden for the rest of the run.
//
// Run entries are positions in the seven Deck... lists, copied from the store's deck at scene start in
// its order; an entry used up stays (count 0) while the store drops it at once, so the store's position
// of entry c is c less the used-up entries before it.
//
// Set-up expects exactly four slots (each with an ItemSlot_Sc) and four places; with fewer it stops with
// an out-of-range error. Drags that begin on anything but a slot move nothing.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "items/items.h"

namespace data {
class DataManeger;
}

namespace items {

class EffectTimeManeger;

class ItemManeger : public engine::Behaviour,
                    public engine::ui::PointerEnterHandler,
                    public engine::ui::PointerExitHandler,
                    public engine::ui::BeginDragHandler,
                    public engine::ui::DragHandler,
                    public engine::ui::EndDragHandler {
 public:
  static constexpr int kSlots = 4;
  static constexpr float kActiveScale = 0.4f;
  static constexpr float kWaitingScale = 0.35f;
  static constexpr float kSlowTimeScale = 0.1f;

  // ---- scene ----
  engine::Ref<engine::ui::Canvas> UICamera;    // the canvas drawing the bar: screen to world points
  engine::Ref<engine::Behaviour> playerCs;     // the runner; an ItemAbilityTarget
  engine::Ref<engine::GameObject> DeckUI;
  std::vector<engine::Ref<engine::GameObject>> slotspo;  // the four places
  std::vector<engine::Ref<engine::GameObject>> slots;    // the four slots, in slot order
  engine::Ref<engine::ui::Image> TouchSlider;            // the charge fill; 1 when not charging

  // ---- found when the scene starts ----
  engine::Ref<data::DataManeger> dataManeger;
  engine::Ref<EffectTimeManeger> ETmaneger;
  engine::Ref<engine::AudioSource> audioSource;  // its clip is the drop sound

  // ---- state ----
  bool OnPointer = false;  // the pointer is over the bar or the firing control is held
  bool isTouchCT = false;
  float CoolTime = 0.0f;
  bool NoDeckItems = false;
  engine::Ref<engine::GameObject> r;  // the slot being dragged
  std::vector<int> SlotDeckNo;

  // ---- the run copy of the deck ----
  std::vector<int> DeckRarity;
  std::vector<ItemPicture> DeckFrameImage;
  std::vector<ItemPicture> DeckSprite;
  std::vector<float> DeckCoolTime;
  std::vector<int> DeckCount;
  std::vector<int> DeckAbilityNo;
  std::vector<float> DeckDuration;

  // ---- the firing control and dropping ----
  // Lets go of everything the pointer holds on the bar: the charge, the drag, the slowed time.
  void LetGo();
  void InputTouchStart();
  void InputTouchEnd();
  void InputTouch();  // fire the active slot
  void SetItem(engine::GameObject& g);

  // ---- engine ----
  void Start() override;
  void Update() override;
  void OnPointerEnter(const engine::ui::PointerEventData& event) override;
  void OnPointerExit(const engine::ui::PointerEventData& event) override;
  void OnBeginDrag(const engine::ui::PointerEventData& event) override;
  void OnDrag(const engine::ui::PointerEventData& event) override;
  void OnEndDrag(const engine::ui::PointerEventData& event) override;
  // Leaving the scene with the pointer still on the bar gives the time scale back.
  void OnDestroy() override;

 private:
  void ShowEntry(engine::GameObject& slot, int d);
  [[nodiscard]] int DrawEntry() const;  // uniform among the entries with units left
  void PlaceSlot(engine::GameObject& slot, int place);
  void RemoveBar();

  bool slowed_ = false;  // this bar set the time scale to 0.1 and has not given it back
};

// The firing control: pressing it starts the bar's charge, releasing it ends it.
class ItemFireControl : public engine::Behaviour,
                        public engine::ui::PointerDownHandler,
                        public engine::ui::PointerUpHandler {
 public:
  engine::Ref<ItemManeger> bar;  // scene

  void OnPointerDown(const engine::ui::PointerEventData& event) override;
  void OnPointerUp(const engine::ui::PointerEventData& event) override;
};

}  // namespace items
