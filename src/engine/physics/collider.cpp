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

physics::ObjectFrame Collider::Frame() const {
  const Transform& t = transform();
  return {t.TransformPoint(center_), t.rotation(), t.lossyScale()};
}

void Collider::OnEnable() { PhysicsWorld::Of(engine()).Register(*this); }

void Collider::OnDisable() {
  if (world_) world_->Withdraw(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->Unregister(*this);
}

}  // namespace engine
