// The lobby's feedback and present-code windows (the LobbyManeger's feedback fields).
// Called by the "Lobby" scene's builder (lobby_scene.cpp); nothing is built here yet.

#include "scenes/lobby_scene_parts.h"

namespace scenes {

void BuildFeedbackWindows(LobbyScreen& screen) { (void)screen; }

}  // namespace scenes
