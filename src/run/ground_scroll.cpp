/*
 * Moves each live tile once per call and wraps those that reached the line, passing over empty
 * references.
 */
#include "run/ground_scroll.h"

#include "run/run_director.h"

namespace run {

void ScrollGround(std::span<const engine::Ref<engine::GameObject>> tiles, float distance, const glm::vec3& spawnPoint) {
  const glm::vec3 step(0.0f, 0.0f, -distance);
  for (const engine::Ref<engine::GameObject>& ref : tiles) {
    engine::GameObject* tile = ref.get();
    if (tile == nullptr) continue;
    engine::Transform& t = tile->transform();
    t.Translate(step, engine::Space::Self);
    const float z = t.position().z;
    // With the line at −15, a tile at −15.4 lands 0.4 short of the spawn point's z.
    if (z <= kGroundWrapZ) t.SetPosition(spawnPoint + glm::vec3(0.0f, 0.0f, z - kGroundWrapZ));
  }
}

}  // namespace run
