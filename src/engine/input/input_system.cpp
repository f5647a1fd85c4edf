#include "engine/input/input_system.h"

namespace engine {

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddPhaseHook(Phase::Input,
                               [this] { input_.Update(*source_, engine_.clock().unscaledDeltaTime); });
}

InputSystem::~InputSystem() {
  engine_.RemovePhaseHook(hook_);
}

Input& InputSystem::Current() {
  return Engine::Current().Service<InputSystem>().input();
}

}  // namespace engine
