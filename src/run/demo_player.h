#pragma once
// DemoPlayer: a free-roaming character driven by W (its animation's "AnimationPar") and the
// "Vertical" / "Horizontal" axes: forward speed while on the ground, turning, gravity. Nothing in the run
// refers to it.

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine

namespace run {

class DemoPlayer : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::CharacterController> controller;
  float speed = 600.0f;
  float turnSpeed = 400.0f;
  glm::vec3 moveDirection{0.0f};
  float gravity = 20.0f;

  void Start() override;
  void Update() override;
};

}  // namespace run
