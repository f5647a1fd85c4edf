// The lobby's item screen (deck editor); binds screen.itemsButton to what opens it.
// Called by the "Lobby" scene's builder (lobby_scene.cpp); nothing is built here yet.

#include "scenes/lobby_scene_parts.h"

namespace scenes {

void BuildItemScreen(LobbyScreen& screen) { (void)screen; }

}  // namespace scenes
