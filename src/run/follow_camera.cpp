/*
 * Eases the camera towards the runner and lays a fading tremble over the result; Shake only sets
 * the tremble's state, which LateUpdate ages and applies.
 */
#include "run/follow_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace run {

void Camera::Start() {
  if (Player) mypos = Player->transform().position() - transform().position();
}

void Camera::Shake(float strength, float seconds) {
  shakeStrength_ = strength;
  // LateUpdate divides by this, so it must stay above zero.
  shakeSeconds_ = std::max(seconds, 1e-3f);
  shakeAge_ = 0.0f;
}

void Camera::LateUpdate() {
  if (!Player || !Player->activeInHierarchy()) return;
  const float t = std::min(1.0f, engine::Time::deltaTime() * FollowSpeed);
  const glm::vec3 target = Player->transform().position() - mypos;
  // Last frame's tremble comes off first, or it would leak into the follow.
  const glm::vec3 followed = transform().position() - shakeOffset_;
  shakeOffset_ = glm::vec3(0.0f);
  if (shakeAge_ < shakeSeconds_) {
    shakeAge_ += engine::Time::deltaTime();
    // Squared below: halfway through, left is 0.5 and the tremble a quarter of its strength.
    const float left = std::max(0.0f, 1.0f - shakeAge_ / shakeSeconds_);
    const float w = shakeAge_ * 55.0f;
    shakeOffset_ = shakeStrength_ * left * left * glm::vec3(std::sin(w), 0.7f * std::sin(w * 1.37f + 1.0f), 0.0f);
  }
  transform().SetPosition(glm::mix(followed, target, t) + shakeOffset_);
}

}  // namespace run
