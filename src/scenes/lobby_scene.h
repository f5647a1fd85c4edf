#pragma once
// The scene "Lobby": the astronaut at a lunar base under the Earth, the lobby's controller
// LobbyManeger with its screen and windows, and the lobby's energy video (LobbyRewardAd). With
// --autoplay the bot's hand (lobby/lobby_autoplay.h) watches an energy video and presses Go.
// The pieces are built by the files lobby_scene_parts.h lists.

#include "engine/app/command_line.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace scenes {

engine::SceneBuild BuildLobby(engine::Engine& engine);
engine::SceneBuild BuildLobbyWithAutoplay(engine::Engine& engine);
// Registers "Lobby", with the bot's hand when the command line asks for --autoplay.
void RegisterLobbyScene(engine::Engine& engine, const engine::CommandLine& options);

}  // namespace scenes
