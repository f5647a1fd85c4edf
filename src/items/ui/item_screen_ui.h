#pragma once
// The lobby's item views, built into a parent the lobby gives:
//
//   - the item screen (BuildItemScreen): a window with the deck on top, two rows of five slot frames,
//     a locked frame showing a padlock until it is unlocked, and the buy-a-slot button under them; the
//     inventory list below; and the item window that opens over its own dimmer when a row or a filled
//     slot is tapped. The inventory list's object carries InventryMneger (tag "InventryManeger").
//   - the shop list (BuildShopList): the catalogue with each item's picture, name, description, price
//     and buy button, filling the shop panel's content area. Its object carries ShopManager (tag
//     "ShopManager").
//
// The lobby opens and closes the item screen (show `screen`, then InventryMneger::OpenWin so the list
// shows the inventory of the moment); `close` is the screen's own close control, left for the lobby to
// bind. `lobby` is the lobby controller that shows the slot messages (call by name "BottomMessage").

#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/recycling_list.h"
#include "items/ui/inventry_manager.h"
#include "items/ui/shop_manager.h"

namespace items {

struct ItemScreenUi {
  engine::GameObject* screen = nullptr;  // the item screen's window
  engine::ui::Button* close = nullptr;   // its close control (bound by the lobby)
  InventryMneger* inventry = nullptr;
  engine::ui::RecyclingList* inventoryList = nullptr;
  std::array<engine::ui::Button*, InventryMneger::kDeckSlots> deckSlots{};  // tap: TapDeckItem(i)
  engine::ui::Button* addSlot1 = nullptr;
  engine::ui::Button* addSlot2 = nullptr;
  engine::ui::Button* equip = nullptr;
  engine::ui::Button* takeOut = nullptr;
  engine::ui::Button* closeWindow = nullptr;  // the item window's close control
};

struct ShopListUi {
  ShopManager* shop = nullptr;
  engine::ui::RecyclingList* list = nullptr;
};

// Cell templates of the two lists.
[[nodiscard]] engine::Prefab InventoryCellTemplate();
[[nodiscard]] engine::Prefab ShopCellTemplate();

// Builds the item screen under `parent` (a full-screen canvas or group), hidden.
ItemScreenUi BuildItemScreen(engine::GameObject& parent, engine::Ref<engine::Behaviour> lobby);
// Builds the shop list stretched over `parent`.
ShopListUi BuildShopList(engine::GameObject& parent);

}  // namespace items
