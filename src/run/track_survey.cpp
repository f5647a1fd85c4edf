#include "run/track_survey.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "run/run_director.h"

namespace run {

namespace {

struct Bounds {
  glm::vec3 min;
  glm::vec3 max;
};

Bounds BoundsOf(const engine::physics::Placement& placed) {
  const glm::mat3 r = glm::mat3_cast(placed.pose.rotation);
  glm::vec3 half(0.0f);
  const engine::physics::Shape& s = placed.shape;
  switch (s.kind) {
    case engine::physics::ShapeKind::Box:
      for (int axis = 0; axis < 3; ++axis) half += glm::abs(r[axis] * s.halfExtents[axis]);
      break;
    case engine::physics::ShapeKind::Sphere:
      half = glm::vec3(s.radius);
      break;
    case engine::physics::ShapeKind::Capsule:
      half = glm::abs(r[1] * s.halfSegment) + glm::vec3(s.radius);
      break;
  }
  return {placed.pose.position - half, placed.pose.position + half};
}

void Collect(const engine::GameObject& object, std::vector<Hazard>& out) {
  if (!object.activeInHierarchy()) return;
  for (const auto& component : object.components()) {
    const auto* collider = dynamic_cast<const engine::Collider*>(component.get());
    if (collider == nullptr || collider->isTrigger() || !collider->enabled()) continue;
    const Bounds b = BoundsOf(collider->Place());
    for (int lane = 0; lane < 3; ++lane) {
      const float centre = kLaneSpacing * static_cast<float>(lane - 1);
      if (b.max.x < centre - kLaneHalfWidth || b.min.x > centre + kLaneHalfWidth) continue;
      out.push_back({lane, b.min.z, b.max.z, b.min.y, b.max.y, PassageFor(b.min.y, b.max.y)});
    }
  }
  for (const engine::Transform* child : object.transform().children()) Collect(child->gameObject(), out);
}

}  // namespace

Passage PassageFor(float bottom, float top) {
  if (bottom >= kSlideClearance) return Passage::Slide;
  if (top <= kJumpClearance) return Passage::Jump;
  return Passage::Wall;
}

void SurveyTrack(const マネージャー& director, std::vector<Hazard>& out) {
  out.clear();
  for (const engine::Ref<engine::GameObject>& ref : director.MoveObjects)
    if (const engine::GameObject* object = ref.get()) Collect(*object, out);
  std::sort(out.begin(), out.end(), [](const Hazard& a, const Hazard& b) {
    return a.lane != b.lane ? a.lane < b.lane : a.zNear < b.zNear;
  });
}

}  // namespace run
