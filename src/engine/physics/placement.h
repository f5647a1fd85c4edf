#pragma once
// Where a collider's solid is, in world units, given its object's world transform.
//
// Authored sizes are in the object's own units and follow its world (lossy) scale; the centre is a point
// of the object's own space. Round sizes scale by the largest axis they span, as a sphere cannot be
// stretched: a sphere by the largest of the three, a capsule's radius by the larger of its two cross axes
// and its height by its own axis. Negative scales count by magnitude.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/collision_world.h"
#include "engine/physics/shape.h"

namespace engine::physics {

struct Placement {
  Shape shape;
  Pose pose;
};

// The part of an object's world transform that places a collider.
struct ObjectFrame {
  glm::vec3 centreInWorld{0.0f};  // the collider's centre carried into world space
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};

enum class Axis { X = 0, Y = 1, Z = 2 };

[[nodiscard]] Placement PlaceBox(const ObjectFrame& frame, glm::vec3 size);
[[nodiscard]] Placement PlaceSphere(const ObjectFrame& frame, float radius);
[[nodiscard]] Placement PlaceCapsule(const ObjectFrame& frame, float radius, float height, Axis axis);
// A character mover stays upright whatever its object's rotation.
[[nodiscard]] Placement PlaceUprightCapsule(const ObjectFrame& frame, float radius, float height);

}  // namespace engine::physics
