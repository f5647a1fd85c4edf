// The lobby's ranking panel and network-failure panel (the LobbyManeger's ranking fields).
// Called by the "Lobby" scene's builder (lobby_scene.cpp); nothing is built here yet.

#include "scenes/lobby_scene_parts.h"

namespace scenes {

void BuildRankingWindows(LobbyScreen& screen) { (void)screen; }

}  // namespace scenes
