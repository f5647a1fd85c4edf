#pragma once
// Physics: ray casts on the current engine's PhysicsWorld, as game code reads best.
//
//   engine::RaycastHit hit;
//   if (engine::Physics::Raycast(origin, glm::vec3(0, -1, 0), hit, 1.2f)) ... hit.gameObject ...
//
// Triggers are never hit, nor a collider that contains the origin; `mask` selects object layers (by
// default all but physics::kIgnoreRaycastLayer).

#include <glm/vec3.hpp>

#include "engine/physics/collision_world.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Physics {
 public:
  [[nodiscard]] static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    physics::LayerMask mask = physics::kDefaultRaycastLayers);
  // Fills `hit` when something was hit; leaves it alone otherwise.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      physics::LayerMask mask = physics::kDefaultRaycastLayers);
  static void SyncTransforms();
};

}  // namespace engine
