#pragma once
// The lobby's online windows in the scene: the ranking panel, the network-failure panel, the feedback
// window and the present-code window, built hidden under the lobby's canvas and wired into the lobby
// controller (fields, buttons, close controls). The feedback field takes at most what the back end
// accepts. The windows that scale in start at their closing scale.

#include "engine/core/game_object.h"

namespace lobby {
class LobbyManeger;
}

namespace scenes {

void BuildLobbyOnlineWindows(engine::GameObject& canvas, lobby::LobbyManeger& lobby);

}  // namespace scenes
