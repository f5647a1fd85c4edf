#pragma once
// CapsuleCollider: a capsule along one of its object's axes.
//   radius     object units                          = 0.5
//   height     end to end, caps included             = 2 (below two radii it is a ball)
//   direction  the object axis it lies along         = Y

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, physics::Axis direction = physics::Axis::Y)
      : radius_(radius), height_(height), direction_(direction) {}

  [[nodiscard]] float radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }
  [[nodiscard]] float height() const { return height_; }
  void SetHeight(float height) {
    height_ = height;
    ShapeChanged();
  }
  [[nodiscard]] physics::Axis direction() const { return direction_; }
  void SetDirection(physics::Axis direction) {
    direction_ = direction;
    ShapeChanged();
  }

  [[nodiscard]] physics::Placement Place() const override {
    return physics::PlaceCapsule(Frame(), radius_, height_, direction_);
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  physics::Axis direction_ = physics::Axis::Y;
};

}  // namespace engine
