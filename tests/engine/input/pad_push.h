#pragma once
// A push of a game controller's button through the engine's scripted input: down in one frame, up in
// the next, as a thumb does it.

#include "engine/core/engine.h"
#include "engine/input/input_system.h"

namespace test_support {

inline void PushPadButton(engine::Engine& e, engine::PadButton button, float frameSeconds) {
  engine::ScriptedInputSource& script = e.Service<engine::InputSystem>().script();
  script.PressPadButton(button);
  e.Frame(frameSeconds);
  script.ReleasePadButton(button);
  e.Frame(frameSeconds);
}

}  // namespace test_support
