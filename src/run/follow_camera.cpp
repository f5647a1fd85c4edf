#include "run/follow_camera.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace run {

void Camera::Start() {
  if (Player) mypos = Player->transform().position() - transform().position();
}

void Camera::LateUpdate() {
  if (!Player || !Player->activeInHierarchy()) return;
  const float t = std::min(1.0f, engine::Time::deltaTime() * FollowSpeed);
  const glm::vec3 target = Player->transform().position() - mypos;
  transform().SetPosition(glm::mix(transform().position(), target, t));
}

}  // namespace run
