#pragma once
// The scene "Lobby", for now the first small lobby (lobby/first_lobby.h): the lunar horizon behind a
// profile card (level, coins, gems, energy) and a Go button. With --autoplay the bot's hand presses Go.

#include "engine/app/command_line.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace scenes {

engine::SceneBuild BuildLobby(engine::Engine& engine);
engine::SceneBuild BuildLobbyWithAutoplay(engine::Engine& engine);
// Registers "Lobby", with the bot's hand when the command line asks for --autoplay.
void RegisterLobbyScene(engine::Engine& engine, const engine::CommandLine& options);

}  // namespace scenes
