#include "engine/input/input_system.h"

namespace engine {

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddPhaseHook(Phase::Input, [this] {
    input_.BeginFrame();
    source_->Pump(input_);
    // What the script holds (a bot's presses, a test's) comes with the device's events, after them.
    if (source_ != &script_) script_.Pump(input_);
    input_.EndFrame(engine_.clock().unscaledDeltaTime);
  });
}

InputSystem::~InputSystem() {
  engine_.RemovePhaseHook(hook_);
}

Input& InputSystem::Current() {
  return Engine::Current().Service<InputSystem>().input();
}

}  // namespace engine
