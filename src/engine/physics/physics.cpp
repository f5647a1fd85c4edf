/*
 * Static front for the current engine's PhysicsWorld: each call looks the world up anew through
 * Engine::Current() and keeps nothing between calls.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace engine {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      physics::LayerMask mask) {
  // Both casts place moved colliders first, so callers need no SyncTransforms before them.
  return PhysicsWorld::Of(Engine::Current()).RayHits(origin, direction, maxDistance, mask);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      physics::LayerMask mask) {
  auto found = PhysicsWorld::Of(Engine::Current()).Raycast(origin, direction, maxDistance, mask);
  if (!found) return false;
  hit = std::move(*found);
  return true;
}

void Physics::SyncTransforms() { PhysicsWorld::Of(Engine::Current()).SyncTransforms(); }

}  // namespace engine
