#pragma once
// Everything the game needs before its first scene: the configuration (assets/config.json, the data
// folder's config.json, then command-line values), the profile store, and the scenes.

#include "engine/app/command_line.h"
#include "engine/core/engine.h"

namespace scenes {

// False, after one error line on stderr and in the log, when the configuration or the item catalogue
// is unusable: the game does not start on a guess.
bool SetUpGame(engine::Engine& engine, const engine::CommandLine& options);

}  // namespace scenes
