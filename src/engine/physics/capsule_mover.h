#pragma once
// Collide-and-slide for a character body: moves a body of the collision world by a displacement, stopping
// at solid bodies and sliding along them (a wall takes the part of the motion into it, a floor the part
// downwards). Triggers do not stop it.
//
// The body first steps out of any solid it overlaps (an obstacle that moved into it, or a capsule that
// grew under a bar), then sweeps, keeping `skinWidth` of clearance from what it touches so that the next
// move starts free. The body's pose is updated to where it ended.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/collision_world.h"

namespace engine::physics {

enum CollisionFlags : std::uint8_t {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4,  // touched something it can stand on: the grounded flag
};

struct MoveSettings {
  float skinWidth = 0.002f;       // world units of clearance kept from surfaces
  float minGroundNormalY = 0.5f;  // surfaces steeper than 60 degrees are walls, not ground
  int maxSlides = 4;              // sweeps per move; each hit removes one direction of the motion
  LayerMask mask = kAllLayers;    // layers that stop the body
};

struct MoveResult {
  glm::vec3 moved{0.0f};  // the displacement actually made
  std::uint8_t flags = kCollidedNone;
};

MoveResult MoveBody(CollisionWorld& world, BodyId body, glm::vec3 displacement, const MoveSettings& settings = {});

}  // namespace engine::physics
