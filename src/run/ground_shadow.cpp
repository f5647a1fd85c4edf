/*
 * Places a flat blob under the target late in each frame, sized by the target's height.
 */
#include "run/ground_shadow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace run {

namespace {
constexpr float kAboveGround = 0.03f;
constexpr float kSmallest = 0.45f;
}  // namespace

void GroundShadow::LateUpdate() {
  engine::GameObject* t = target.get();
  auto* drawn = gameObject().GetComponent<engine::render::MeshRenderer>();
  const bool shown = t != nullptr && t->activeInHierarchy();
  // Only the renderer is switched, not the object, so this component can go on watching for the
  // target's return.
  if (drawn != nullptr) drawn->SetEnabled(shown);
  if (!shown) return;
  const glm::vec3 at = t->transform().position();
  const float lift = std::clamp(at.y / fadeHeight, 0.0f, 1.0f);
  // With size 1.6 and fadeHeight 6, a target at height 3 gives lift 0.5 and a width of 1.6 × 0.725
  // = 1.16.
  const float across = size * (1.0f - (1.0f - kSmallest) * lift);
  transform().SetPosition(glm::vec3(at.x, kAboveGround, at.z));
  transform().SetLocalScale(glm::vec3(across, 1.0f, across));
}

}  // namespace run
