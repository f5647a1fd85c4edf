#pragma once
#include "engine/core/engine.h"

namespace scenes {
// "Gallery": every UI control, live, over a small lit lunar scene with fog and sky. The place to see
// what the toolkit looks like and to try it by hand (scripts/run --scene Gallery).
engine::SceneBuild BuildGallery(engine::Engine& engine);
}  // namespace scenes
