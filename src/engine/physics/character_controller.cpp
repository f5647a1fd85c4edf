/*
 * Moves the object through MoveBody, or by the full motion when it has no world or is inactive.
 */
#include "engine/physics/character_controller.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

std::uint8_t CharacterController::Move(const glm::vec3& motion) {
  Transform& t = transform();
  PhysicsWorld* physics = world();
  if (!physics || !isActiveAndEnabled()) {
    t.SetPosition(t.position() + motion);
    flags_ = physics::kCollidedNone;
    return flags_;
  }
  physics->SyncTransforms();
  const physics::MoveResult result =
      physics::MoveBody(physics->collisionWorld(), body(), motion, {.skinWidth = skinWidth_, .mask = mask_});
  // Adds the displacement instead of copying the body's position, which is centred on center() and
  // may be offset.
  t.SetPosition(t.position() + result.moved);
  flags_ = result.flags;
  return flags_;
}

}  // namespace engine
