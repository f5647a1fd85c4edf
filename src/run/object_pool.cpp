/*
 * Hands out hidden objects again before making new ones; InsObject and DesObject share no state
 * but each object's own shown flag.
 */
#include "run/object_pool.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"

namespace run {

engine::GameObject& ObjecPool::InsObject(int PoolNo, const glm::vec3& position, const glm::quat& rotation) {
  // The sign is tested first, as a negative number cast to size_t would turn huge.
  if (PoolNo < 0 || static_cast<size_t>(PoolNo) >= pools.size())
    throw std::out_of_range("pool number " + std::to_string(PoolNo) + " is not in the pool list of " +
                            std::to_string(pools.size()));
  Pool& entry = pools[static_cast<size_t>(PoolNo)];
  for (const engine::Ref<engine::GameObject>& ref : entry.pool) {
    engine::GameObject* object = ref.get();
    // A reference whose object is gone is passed over and keeps its slot.
    if (object == nullptr || object->activeSelf()) continue;
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
    // Shown only once it is placed, so it never appears at its old spot.
    object->SetActive(true);
    for (engine::Transform* child : object->transform().children()) child->gameObject().SetActive(true);
    return *object;
  }
  if (!entry.templateobject)
    throw std::out_of_range("pool " + std::to_string(PoolNo) + " has no template to grow from");
  engine::GameObject& made = engine().Instantiate(entry.templateobject, position, rotation);
  // Joins the pool while in use; hiding it later makes it free for reuse.
  entry.pool.emplace_back(made);
  return made;
}

void ObjecPool::DesObject(engine::GameObject& object) { object.SetActive(false); }

}  // namespace run
