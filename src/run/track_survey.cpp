#include "run/track_survey.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "run/run_director.h"

namespace run {

namespace {

struct Bounds {
  glm::vec3 min;
  glm::vec3 max;
};

Bounds BoundsOf(const engine::physics::Placement& placed) {
  glm::vec3 half(0.0f);
  const engine::physics::Shape& s = placed.shape;
  // Most parts are not turned: the turned box's sum is then its own half size, to the bit.
  if (s.kind == engine::physics::ShapeKind::Box && placed.pose.rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) &&
      std::isfinite(s.halfExtents.x) && std::isfinite(s.halfExtents.y) && std::isfinite(s.halfExtents.z)) {
    half = glm::abs(s.halfExtents);
    return {placed.pose.position - half, placed.pose.position + half};
  }
  const glm::mat3 r = glm::mat3_cast(placed.pose.rotation);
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

void Collect(const engine::Collider& collider, std::vector<Hazard>& out) {
  const Bounds b = BoundsOf(collider.Place());
  for (int lane = 0; lane < 3; ++lane) {
    const float centre = kLaneSpacing * static_cast<float>(lane - 1);
    if (b.max.x < centre - kLaneHalfWidth || b.min.x > centre + kLaneHalfWidth) continue;
    out.push_back({lane, b.min.z, b.max.z, b.min.y, b.max.y, PassageFor(b.min.y, b.max.y)});
  }
}

const engine::GameObject& TopOf(const engine::Collider& collider) {
  const engine::Transform* t = &collider.transform();
  while (t->parent() != nullptr) t = t->parent();
  return t->gameObject();
}

// The spawned objects, sorted for the look-ups below. The list changes only when a row comes or an
// object is recycled or picked up, so last frame's sorted copy serves while the objects are the same
// ones in the same order; the lists are kept for their storage.
const std::vector<const engine::GameObject*>& SortedSpawned(const マネージャー& director) {
  static thread_local std::vector<const engine::GameObject*> listed, sorted;
  if (listed.capacity() == 0) listed.reserve(64);
  std::size_t n = 0;
  bool same = true;
  for (const engine::Ref<engine::GameObject>& ref : director.MoveObjects) {
    const engine::GameObject* object = ref.get();
    if (object == nullptr) continue;
    if (n < listed.size()) {
      same = same && listed[n] == object;
      listed[n] = object;
    } else {
      same = false;
      listed.push_back(object);
    }
    ++n;
  }
  if (n != listed.size()) {
    same = false;
    listed.resize(n);
  }
  if (!same) {
    // `sorted` grows with `listed`'s room, so it takes the heap only in the frames `listed` does.
    if (sorted.capacity() < listed.capacity()) sorted.reserve(listed.capacity());
    sorted.assign(listed.begin(), listed.end());
    std::sort(sorted.begin(), sorted.end());
  }
  return sorted;
}

}  // namespace

Passage PassageFor(float bottom, float top) {
  if (bottom >= kSlideClearance) return Passage::Slide;
  if (top <= kJumpClearance) return Passage::Jump;
  return Passage::Wall;
}

// The solids taking part in the physics world are exactly the enabled colliders of shown objects;
// walking them (and keeping those under a spawned object) spares a type test of every part of every
// row. The order is made total, so the result does not depend on the order they are found in.
void SurveyTrack(const マネージャー& director, std::vector<Hazard>& out) {
  out.clear();
  const std::vector<const engine::GameObject*>& spawned = SortedSpawned(director);
  engine::PhysicsWorld::Of(director.engine()).ForEachTakingPart([&](const engine::Collider& collider) {
    if (collider.isTrigger() || !collider.enabled()) return;
    if (std::binary_search(spawned.begin(), spawned.end(), &TopOf(collider))) Collect(collider, out);
  });
  std::sort(out.begin(), out.end(), [](const Hazard& a, const Hazard& b) {
    if (a.lane != b.lane) return a.lane < b.lane;
    if (a.zNear != b.zNear) return a.zNear < b.zNear;
    if (a.zFar != b.zFar) return a.zFar < b.zFar;
    if (a.bottom != b.bottom) return a.bottom < b.bottom;
    return a.top < b.top;
  });
}

}  // namespace run
