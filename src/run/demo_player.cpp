/*
 * Turns the input axes into a velocity held in moveDirection and moves the character controller by
 * it each frame; Start looks up the controller and animator, and Update skips whichever is
 * missing.
 */
#include "run/demo_player.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/character_controller.h"

namespace run {

void DemoPlayer::Start() {
  controller = gameObject().GetComponent<engine::CharacterController>();
  anim = gameObject().GetComponentInChildren<engine::Animator>();
}

void DemoPlayer::Update() {
  const engine::Input& in = engine::InputSystem::Current();
  const float dt = engine::Time::deltaTime();
  if (anim) anim->SetInteger("AnimationPar", in.GetKey(engine::Key::W) ? 1 : 0);
  // Overwriting the whole vector also clears the fall speed gathered in the air; off the ground,
  // the last heading carries on.
  if (controller && controller->isGrounded())
    moveDirection = transform().forward() * in.GetAxis("Vertical") * speed;
  transform().Rotate(glm::vec3(0.0f, 1.0f, 0.0f), in.GetAxis("Horizontal") * turnSpeed * dt);
  if (controller) controller->Move(moveDirection * dt);
  // Taken off after the move, so this frame's gravity first shows in the next one.
  moveDirection.y -= gravity * dt;
}

}  // namespace run
