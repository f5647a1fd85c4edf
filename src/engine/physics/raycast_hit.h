#pragma once
// What a ray cast found: the nearest solid collider along the ray.

#include <glm/vec3.hpp>

#include "engine/core/ref.h"

namespace engine {

class Collider;
class GameObject;

struct RaycastHit {
  Ref<Collider> collider;
  Ref<GameObject> gameObject;  // the collider's object
  glm::vec3 point{0.0f};       // where the ray met its surface
  glm::vec3 normal{0.0f};      // the surface's outward normal there
  float distance = 0.0f;       // from the ray's origin, in world units
};

}  // namespace engine
