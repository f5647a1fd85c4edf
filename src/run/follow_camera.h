#pragma once
// Camera: the game scene's follow camera (not the renderer's camera component, which sits beside it).
// When first active it keeps the offset to the runner; late in every frame, while the runner is shown,
// it closes frame time × FollowSpeed of the distance to the runner minus that offset (all of it once
// that reaches 1). While the runner is hidden (the opening) the camera is left alone.
// Shake adds a decaying tremble on top of the followed position (the crash); the follow itself goes on
// from where it would have been without it.

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace run {

class Camera : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Player;
  glm::vec3 mypos{0.0f};  // runner position minus camera position
  float FollowSpeed = 0.0f;

  // A tremble of up to `strength` units that dies away over `seconds`.
  void Shake(float strength, float seconds);

  void Start() override;
  void LateUpdate() override;

 private:
  glm::vec3 shakeOffset_{0.0f};
  float shakeStrength_ = 0.0f, shakeSeconds_ = 0.0f, shakeAge_ = 0.0f;
};

}  // namespace run
