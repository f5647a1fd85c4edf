/*
 * Turns an object's world frame and authored sizes into a shape and pose in world units, taking
 * sizes by magnitude so that a mirrored object still gets non-negative ones.
 */
#include "engine/physics/placement.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace engine::physics {

Placement PlaceBox(const ObjectFrame& frame, glm::vec3 size) {
  return {Shape::Box(glm::abs(size * frame.scale) * 0.5f), {frame.centreInWorld, frame.rotation}};
}

Placement PlaceSphere(const ObjectFrame& frame, float radius) {
  const glm::vec3 s = glm::abs(frame.scale);
  return {Shape::Sphere(std::abs(radius) * std::max({s.x, s.y, s.z})), {frame.centreInWorld, frame.rotation}};
}

Placement PlaceCapsule(const ObjectFrame& frame, float radius, float height, Axis axis) {
  const glm::vec3 s = glm::abs(frame.scale);
  const int along = static_cast<int>(axis);
  // The remainder wraps round to the two cross axes. For Axis::X, scale (2, 1, 3), radius 0.5 and
  // height 2 give radius 1.5 and height 4.
  const float across = std::max(s[(along + 1) % 3], s[(along + 2) % 3]);
  // Our capsules lie along their pose's y; turn y onto the wanted axis.
  glm::quat toAxis(1.0f, 0.0f, 0.0f, 0.0f);
  if (axis == Axis::X) toAxis = glm::angleAxis(-glm::half_pi<float>(), glm::vec3(0, 0, 1));
  if (axis == Axis::Z) toAxis = glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0));
  // The rightmost turn applies first: y goes onto the chosen axis in the object's own space, then
  // the object's rotation carries it into the world.
  return {Shape::Capsule(std::abs(radius) * across, std::abs(height) * s[along]),
          {frame.centreInWorld, frame.rotation * toAxis}};
}

Placement PlaceUprightCapsule(const ObjectFrame& frame, float radius, float height) {
  const glm::vec3 s = glm::abs(frame.scale);
  return {Shape::Capsule(std::abs(radius) * std::max(s.x, s.z), std::abs(height) * s.y), {frame.centreInWorld}};
}

}  // namespace engine::physics
