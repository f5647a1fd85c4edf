#pragma once
#include "engine/core/engine.h"

namespace scenes {
// A small scene that exercises the engine: lifecycle, delayed calls, routines and tweens, all logged.
engine::SceneBuild BuildDemo(engine::Engine& engine);
}  // namespace scenes
