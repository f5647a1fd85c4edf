#pragma once
// BoxCollider: a box of `size` (edge lengths in the object's own units) = (1, 1, 1), turned with its object.

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f)) : size_(size) {
    SetCenter(center);
  }

  [[nodiscard]] const glm::vec3& size() const { return size_; }
  void SetSize(const glm::vec3& size) {
    size_ = size;
    ShapeChanged();
  }

  [[nodiscard]] physics::Placement Place() const override { return physics::PlaceBox(Frame(), size_); }

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace engine
