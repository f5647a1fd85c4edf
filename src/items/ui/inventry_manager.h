#pragma once
// InventryMneger: the lobby's item screen. Tag "InventryManeger" (the inventory cells find it by it);
// it sits on the inventory list's object beside the list's data source `scroller`.
//
// The deck is a row of ten slot views (AllDeckSlots, each a child of its frame); the first DeckSize are
// unlocked. The inventory list shows every owned item with its count. A tap on an inventory row or a
// filled deck slot opens the item window (picture, frame, stars, count, name, description, cool time)
// over the dimmer: from the inventory with the equip button (only while the item is not in the deck),
// from the deck with the take-out button. Equipping appends the item with all its units, or replaces
// the last entry of a full deck; taking out removes it and moves the later entries left. A locked slot
// is unlocked for 15 gems with the buy-a-slot button (AddSlotButton1 below five slots, AddSlotButton2
// from five to nine, none at ten), with the messages "Not enough gems!!" and "Increased deck slots!" in
// the lobby's message strip.
//
// Saving: buying a slot saves the items record (the new DeckSize) and the currency record (the gems
// paid) at once. Equipping and taking out change the store's lists in memory; they are written with the
// next items save (a run's start, a purchase, a slot) and, so that an edit is never lost, as soon as
// the item screen closes or the lobby ends, and when the game is asked to quit or loses focus while
// the screen is open with an edit unsaved.
//
// `lobbyManeger` is the lobby controller; the messages reach it as the call by name "BottomMessage"
// with the text.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "items/items.h"
#include "items/ui/item_slot.h"
#include "items/ui/recyclable_scroller.h"

namespace data {
class DataManeger;
}

namespace items {

class InventryMneger : public engine::Behaviour {
 public:
  static constexpr int kDeckSlots = 10;
  static constexpr int kSecondButtonFrom = 5;  // slots unlocked from which AddSlotButton2 stands in
  static constexpr int kAddSlotCost = 15;      // gems

  // ---- scene ----
  std::vector<engine::Ref<ItemSlot_Sc>> AllDeckSlots;  // ten; each view's parent is its frame
  engine::Ref<engine::GameObject> AddSlotButton1;
  engine::Ref<engine::GameObject> AddSlotButton2;
  engine::Ref<itemslot_text> Itemwindow;
  engine::Ref<engine::GameObject> Dimed;
  engine::Ref<engine::GameObject> EquipButton;
  engine::Ref<engine::GameObject> FuseButton;  // takes the shown item out of the deck
  engine::Ref<engine::Behaviour> lobbyManeger;  // answers "BottomMessage"

  // ---- code ----
  std::vector<engine::Ref<ItemSlot_Sc>> DeckSlots;
  engine::Ref<engine::ui::RectTransform> windowr;
  engine::Ref<data::DataManeger> dataManeger;
  engine::Ref<RecyclableScroller> scroller;
  ItemRef winItem;
  int winItemCount = 0;
  int addslotCost = kAddSlotCost;

  void Start() override;  // set-up
  void Update() override;      // saves an unsaved edit when the game quits or loses focus
  void OnDisable() override;   // ... and when the screen closes or the lobby ends
  [[nodiscard]] const engine::Operations& operations() const override;

  void SetDeckSlotsList();
  void SetInventryItem();
  void SetSlotsActive();
  void SetDeckItem();
  // Waits one frame, then rebuilds the inventory list from the store's inventory.
  void OpenWin();
  void TapInventryItem(int _index);
  void TapDeckItem(int _index);
  void CloseItemWin();
  void OnEquipButton();
  void OnFuseButton();
  void OnSlotAddButton();

  // An equip or take-out not yet written to the items record.
  [[nodiscard]] bool deckEditUnsaved() const { return deckEdited_; }

 private:
  engine::Routine OpenWinI();
  // Entry `index` of the deck or the inventory (the list and its counts) into the item window; an
  // index out of range logs an error and opens nothing.
  void OpenEntry(const std::vector<ItemRef>& list, const std::vector<int>& counts, int index, bool fromDeck);
  void OpenItemWindow(const ItemRef& item, int count, bool fromDeck);
  void BottomMessage(const std::string& text);
  void SaveDeckEdit();

  bool deckEdited_ = false;
};

}  // namespace items
