/*
 * A ball-shaped collider that keeps just its radius and passes it, with the base's Frame(), to
 * PlaceSphere on each Place call.
 */
#pragma once
// SphereCollider: a ball of `radius` (object units) = 0.5.

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const glm::vec3& center = glm::vec3(0.0f)) : radius_(radius) {
    SetCenter(center);
  }

  [[nodiscard]] float radius() const { return radius_; }
  // The base is told through ShapeChanged only after the new radius is stored.
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }

  [[nodiscard]] physics::Placement Place() const override { return physics::PlaceSphere(Frame(), radius_); }

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
