#pragma once
// Collision shapes in world units, as the collision world stores them.
//
// A shape is centred on its pose's position; a capsule's axis is its pose's local y. Sizes here are final:
// the components turn their authored size, centre and their object's scale into these (see scaled_shape.h).

#include <glm/vec3.hpp>

namespace engine::physics {

enum class ShapeKind { Box, Sphere, Capsule };

struct Shape {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 halfExtents{0.5f};  // Box only
  float radius = 0.5f;          // Sphere and Capsule
  float halfSegment = 0.0f;     // Capsule: half the length of the straight part between the two caps

  [[nodiscard]] static Shape Box(glm::vec3 halfExtents) { return {ShapeKind::Box, halfExtents, 0.0f, 0.0f}; }
  [[nodiscard]] static Shape Sphere(float radius) { return {ShapeKind::Sphere, glm::vec3(0.0f), radius, 0.0f}; }
  // `height` is end to end, caps included; a height below two radii gives a sphere-like capsule.
  [[nodiscard]] static Shape Capsule(float radius, float height);

  bool operator==(const Shape&) const = default;
};

// True when the point (in the shape's own frame) lies inside the shape or on its surface.
[[nodiscard]] bool ContainsLocalPoint(const Shape& shape, glm::vec3 point);

}  // namespace engine::physics
