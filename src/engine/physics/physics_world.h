#pragma once
// PhysicsWorld: the collision world of one Engine, reached with PhysicsWorld::Of(engine) (an engine
// service, made on first use and gone with its engine).
//
// Colliders and character movers register themselves while they take part (enabled, on a shown object).
// The world catches up with the scene lazily: before every ray cast and every character move, and in
// the engine's physics-step phase, each collider whose object (or an ancestor) moved, whose layer or
// whose size changed is put where its object now is. So a collider spawned or moved in this step's
// FixedUpdate, or in the last frame's Update, is where its object is at any query of the step. The
// colliders' transforms tell the world what changed (TransformWatcher), so a query costs what moved
// since the last one, not what takes part.
//
// Physics-step phase (after every FixedUpdate of a step): trigger contacts. Every pair that began to
// overlap in this step, one of them a trigger, gets OnTriggerEnter(other) on each enabled behaviour of
// each of the two objects: the non-trigger side first. Once per entry: not again until they have
// separated, or one side was hidden or disabled in between. Behaviours may hide, move or destroy objects
// from OnTriggerEnter; a side whose object was hidden by an earlier call gets no call.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/engine.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;

class PhysicsWorld final : public EngineService {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  [[nodiscard]] static PhysicsWorld& Of(Engine& engine) { return engine.Service<PhysicsWorld>(); }

  // The nearest solid collider along the ray, `direction` need not be normalised. Triggers and a
  // collider containing `origin` are never hit; only colliders whose object's layer is in `mask` (by
  // default every layer but physics::kIgnoreRaycastLayer).
  [[nodiscard]] std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                  float maxDistance,
                                                  physics::LayerMask mask = physics::kDefaultRaycastLayers);

  // Whether Raycast with the same arguments hits something, for less (CollisionWorld::RayHits).
  [[nodiscard]] bool RayHits(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             physics::LayerMask mask = physics::kDefaultRaycastLayers);

  // Puts every taking-part collider where its object is now. Queries do this themselves.
  void SyncTransforms();
  // The physics-step phase: sync, then trigger contacts. The engine calls it; tests may too.
  void Step();

  [[nodiscard]] physics::CollisionWorld& collisionWorld() { return world_; }
  [[nodiscard]] std::size_t takingPartCount() const { return takingPart_.size(); }
  // Calls f(const Collider&) for every collider taking part now (enabled, on a shown object), in no
  // particular order: a cheap way to look at the solids without walking the scene.
  template <class F>
  void ForEachTakingPart(F&& f) const {
    for (const Entry& e : takingPart_) f(static_cast<const Collider&>(*e.collider));
  }

 private:
  friend class Collider;
  void Register(Collider& collider);   // OnEnable: a body, taking part
  void Withdraw(Collider& collider);   // OnDisable: keeps the body, out of every query
  void Unregister(Collider& collider); // OnDestroy or destruction: no body
  void Reshape(Collider& collider);    // a size or centre changed: place it anew at the next query
  void Moved(Collider& collider);      // its transform or layer changed: likewise
  // Kept together so that checking a thousand colliders that did not move reads little but their
  // transforms' stamps.
  struct Entry {
    Collider* collider;
    const Transform* transform;
    const GameObject* object;
    std::uint64_t stamp = kNeverPlaced;  // the transform's world stamp when last placed
    std::uint64_t turnStamp = 0;         // its turn stamp when last placed whole (shape and turn)
    bool placed = false;
    bool queued = false;  // in moved_
    int layer = -1;  // the body's layer as last set; -1 before the first sync
  };
  static constexpr std::uint64_t kNeverPlaced = ~std::uint64_t{0};
  void Sync(Entry& entry);
  void Deliver(GameObject& to, GameObject& other);

  struct Contact {
    Ref<GameObject> first;
    Ref<GameObject> second;
  };

  Engine& engine_;
  int hook_ = 0;
  std::vector<Contact> contacts_;   // this step's contacts while they are delivered
  std::vector<Ref<Behaviour>> targets_;  // behaviours being called, a stack for nested deliveries
  bool delivering_ = false;
  physics::CollisionWorld world_;
  std::vector<Entry> takingPart_;
  std::vector<Collider*> moved_;  // taking part, changed since they were last placed
};

}  // namespace engine
