#pragma once
// Camera: the game scene's follow camera (not the renderer's camera component, which sits beside it).
// When first active it keeps the offset to the runner; late in every frame, while the runner is shown,
// it closes frame time × FollowSpeed of the distance to the runner minus that offset (all of it once
// that reaches 1). While the runner is hidden (the opening) the camera is left alone.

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

  void Start() override;
  void LateUpdate() override;
};

}  // namespace run
