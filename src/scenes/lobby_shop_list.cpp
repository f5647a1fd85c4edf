// The shop panel's list of every item, built into screen.shopList: the catalogue in id order with each
// item's price and buy button (items/ui/item_screen_ui.h).

#include "items/ui/item_screen_ui.h"
#include "scenes/lobby_scene_parts.h"

namespace scenes {

void BuildShopList(LobbyScreen& screen) {
  if (screen.shopList != nullptr) screen.shop = items::BuildShopList(*screen.shopList);
}

}  // namespace scenes
