/*
 * Makes capsules from an end-to-end height and tests points against shapes in their own frame,
 * comparing squared distances to spare a square root.
 */
#include "engine/physics/shape.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::physics {

Shape Shape::Capsule(float radius, float height) {
  radius = std::max(radius, 0.0f);
  // Height 2 with radius 0.5 leaves 0.5; height 0.6 would leave -0.2, so it becomes 0, which also
  // keeps the clamp bounds in ContainsLocalPoint in order.
  return {ShapeKind::Capsule, glm::vec3(0.0f), radius, std::max(0.0f, height * 0.5f - radius)};
}

bool ContainsLocalPoint(const Shape& shape, glm::vec3 p) {
  switch (shape.kind) {
    case ShapeKind::Box:
      return std::abs(p.x) <= shape.halfExtents.x && std::abs(p.y) <= shape.halfExtents.y &&
             std::abs(p.z) <= shape.halfExtents.z;
    case ShapeKind::Sphere:
      return glm::dot(p, p) <= shape.radius * shape.radius;
    case ShapeKind::Capsule: {
      const glm::vec3 onAxis(0.0f, std::clamp(p.y, -shape.halfSegment, shape.halfSegment), 0.0f);
      const glm::vec3 d = p - onAxis;
      return glm::dot(d, d) <= shape.radius * shape.radius;
    }
  }
  return false;
}

}  // namespace engine::physics
