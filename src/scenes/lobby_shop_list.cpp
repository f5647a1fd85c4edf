// The shop panel's list of every item, built into screen.shopList.
// Called by the "Lobby" scene's builder (lobby_scene.cpp); nothing is built here yet.

#include "scenes/lobby_scene_parts.h"

namespace scenes {

void BuildShopList(LobbyScreen& screen) { (void)screen; }

}  // namespace scenes
