#pragma once
// InputSystem: the engine's input, delivered in every frame's input phase.
//
// The service is made on first use (Engine::Service<InputSystem>()); the driver should make it at
// start-up so that the first frame already has input. Until a source is set it reads its own
// ScriptedInputSource, which is how tests and the autoplay bot press keys and move the pointer; the
// windowed driver sets its SdlInputSource instead (a replay, its recording). The script is pumped in
// every input phase, after the source set, so a bot's presses join a device's events the way a second
// hand on the same device would. The input phase runs first in the frame, so every behaviour of that
// frame sees the same Input.
//
//   engine::Input& in = engine::InputSystem::Current();
//   if (in.GetKey(engine::Key::A)) ...;  if (in.GetMouseButtonDown(0)) start = in.mousePosition();

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"

namespace engine {

class InputSystem : public EngineService {
 public:
  explicit InputSystem(Engine& engine);
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  [[nodiscard]] Input& input() { return input_; }
  [[nodiscard]] ScriptedInputSource& script() { return script_; }
  // The source pumped in each input phase; null goes back to the script. It must outlive its use.
  void SetSource(InputSource* source) { source_ = source != nullptr ? source : &script_; }
  [[nodiscard]] InputSource& source() const { return *source_; }

  // The input of the current engine.
  [[nodiscard]] static Input& Current();

 private:
  Engine& engine_;
  Input input_;
  ScriptedInputSource script_;
  InputSource* source_ = &script_;
  int hook_ = 0;
};

}  // namespace engine
