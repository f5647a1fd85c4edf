#pragma once
// ObjecPool: where every spawned track object (coin sets, obstacle sets, break effects) comes from and
// goes back to, so a run never creates or destroys objects per row.
//
// A pool number is a position in `pools`. An object is free exactly when its own shown flag is off; the
// pool keeps no other bookkeeping and never destroys anything. InsObject takes the first free object
// of the pool (showing it and its direct children again, so collected coins of a coin set come back)
// or, when all are in use, makes a new one from the template at the top level of the scene.
// A pool number outside `pools`, or a pool without a template that has to grow, throws
// std::out_of_range: the caller's operation is abandoned.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace run {

struct Pool {
  std::vector<engine::Ref<engine::GameObject>> pool;  // in use (shown) or free (hidden); only grows
  engine::Prefab templateobject;
};

class ObjecPool : public engine::Behaviour {
 public:
  std::vector<Pool> pools;

  engine::GameObject& InsObject(int PoolNo, const glm::vec3& position, const glm::quat& rotation);
  void DesObject(engine::GameObject& object);  // hides it where it is; already hidden changes nothing
};

}  // namespace run
