#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

Collider::~Collider() {
  if (world_) world_->Unregister(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
  if (center == center_) return;
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (world_) world_->Reshape(*this);
}

void Collider::TransformChanged() {
  if (world_) world_->Moved(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  trigger_ = trigger;
  if (world_) world_->collisionWorld().SetTrigger(body_, trigger);
}

// The world rotation and scale are functions of the chain's local values alone, which the turn stamp
// watches: the same stamp, the same results to the bit.
physics::ObjectFrame Collider::Frame() const {
  const Transform& own = transform();
  if (const std::uint64_t stamp = own.turnStamp(); !kept_.made || stamp != kept_.stamp) {
    kept_.rotation = own.rotation();
    kept_.scale = own.lossyScale();
    kept_.stamp = stamp;
    kept_.made = true;
  }
  return {own.TransformPoint(center_), kept_.rotation, kept_.scale};
}

void Collider::OnEnable() { PhysicsWorld::Of(engine()).Register(*this); }

void Collider::OnDisable() {
  if (world_) world_->Withdraw(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->Unregister(*this);
}

}  // namespace engine
