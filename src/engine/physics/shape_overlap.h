#pragma once
// Whether two shapes at their poses overlap (touching counts): the exact test trigger contacts need,
// without a contact solver. Boxes, spheres and capsules in any pairing and any rotation.

#include "engine/physics/collision_world.h"
#include "engine/physics/shape.h"

namespace engine::physics {

[[nodiscard]] bool ShapesOverlap(const Shape& a, const Pose& poseA, const Shape& b, const Pose& poseB);

}  // namespace engine::physics
