#pragma once
// Whether two shapes at their poses overlap (touching counts): the exact test trigger contacts need,
// without a contact solver. Boxes, spheres and capsules in any pairing and any rotation.

#include "engine/physics/collision_world.h"
#include "engine/physics/shape.h"

namespace engine::physics {

[[nodiscard]] bool ShapesOverlap(const Shape& a, const Pose& poseA, const Shape& b, const Pose& poseB);

// The same answer without setting aside first a sphere or capsule plainly clear of a box on one axis:
// the segment is always searched along. What ShapesOverlap must equal, for the tests.
[[nodiscard]] bool ShapesOverlapSearchedThrough(const Shape& a, const Pose& poseA, const Shape& b, const Pose& poseB);

}  // namespace engine::physics
