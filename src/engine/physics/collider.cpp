#include "engine/physics/collider.h"

#include <cstring>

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

namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// The world rotation and scale are functions of the chain's local values alone, so the same values to
// the bit give the same results to the bit.
bool Collider::TurnStillKept() const {
  int level = 0;
  for (const Transform* t = &transform(); t != nullptr; t = t->parent(), ++level) {
    if (level == kept_.levels) return false;
    if (!SameBits(kept_.localRotations[static_cast<size_t>(level)], t->localRotation()) ||
        !SameBits(kept_.localScales[static_cast<size_t>(level)], t->localScale()))
      return false;
  }
  return level == kept_.levels;
}

void Collider::KeepTurn() const {
  const Transform& own = transform();
  kept_.rotation = own.rotation();
  kept_.scale = own.lossyScale();
  int level = 0;
  for (const Transform* t = &own; t != nullptr; t = t->parent(), ++level) {
    if (level == KeptTurn::kRoom) {
      kept_.levels = 0;
      return;
    }
    kept_.localRotations[static_cast<size_t>(level)] = t->localRotation();
    kept_.localScales[static_cast<size_t>(level)] = t->localScale();
  }
  kept_.levels = level;
}

physics::ObjectFrame Collider::Frame() const {
  if (!TurnStillKept()) KeepTurn();
  return {transform().TransformPoint(center_), kept_.rotation, kept_.scale};
}

void Collider::OnEnable() { PhysicsWorld::Of(engine()).Register(*this); }

void Collider::OnDisable() {
  if (world_) world_->Withdraw(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->Unregister(*this);
}

}  // namespace engine
