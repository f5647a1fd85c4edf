#pragma once
#include "engine/app/command_line.h"
#include "engine/core/engine.h"

namespace scenes {
// Registers every scene of the game with the engine.
void RegisterScenes(engine::Engine& engine, const engine::CommandLine& options);
}  // namespace scenes
