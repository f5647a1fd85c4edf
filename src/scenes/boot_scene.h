#pragma once
// The scene "Boot", the game's first: the profile store (object and tag "DataManeger", made here
// unless a store already lives), the title over a lunar horizon, the name window (tag "WriteNameWin",
// with WriteTextWinInput, the name field and OK with namebutton) and the loading screen (object
// "AwakeLoad": a progress bar with its text, shown once loading begins).
//
// When the scene starts the store's name check shows the window to a player without a name, or
// hides it and loads "Lobby" at once. With --autoplay the bot's hand types a name and presses OK.

#include "engine/app/command_line.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace scenes {

inline constexpr const char* kBootScene = "Boot";

engine::SceneBuild BuildBoot(engine::Engine& engine);
engine::SceneBuild BuildBootWithAutoplay(engine::Engine& engine);
// Registers "Boot", with the bot's hand when the command line asks for --autoplay.
void RegisterBootScene(engine::Engine& engine, const engine::CommandLine& options);

}  // namespace scenes
