#pragma once
// The collision world: a set of shaped bodies over Bullet's collision world (detection only, no dynamics).
//
// It knows nothing of scene objects: a body is a shape at a pose with a trigger flag, a layer and an
// opaque owner pointer. The physics components (collider.h, character_controller.h) keep their bodies
// here and put them where their objects are before every query.
//
// Bodies are active (they take part in queries and contacts) from Add until SetActive(id, false).
// Queries:
//  - RayCast: the nearest solid body along a ray. Triggers are never hit; a body that contains the ray's
//    origin is not hit either (a probe cast from inside the runner's own capsule must not see it).
//  - Sweep / Penetrations: what a character mover needs to slide (capsule_mover.h). Solids only.
//  - TakeTriggerEntries: pairs that began to overlap since the last call, at least one of them a trigger.
//    A pair is reported once per entry: again only after it has stopped overlapping (or one of its bodies
//    was removed or deactivated in between). Pairs of two layers set apart with SetLayersTouch(a, b,
//    false) are never reported, nor even tested: a scene says so for the bodies nobody listens for.
// At most 4095 bodies are active at once; Add and SetActive throw std::length_error past that.
// Not thread-safe; one world per engine, used from the main loop.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/shape.h"

class btConvexShape;

namespace engine::physics {

using BodyId = std::uint32_t;
inline constexpr BodyId kNoBody = ~BodyId{0};

// One bit per layer, 32 layers; layer 0 is the default.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
[[nodiscard]] constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }
// Objects on this layer are solid but invisible to ray casts with the default mask (a runner's own
// capsule, say, that its probes must not see even from outside).
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kDefaultRaycastLayers = ~LayerBit(kIgnoreRaycastLayer);

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct BodyDesc {
  Shape shape;
  Pose pose;
  bool trigger = false;
  int layer = 0;  // 0..31
  void* owner = nullptr;
};

struct RayHit {
  BodyId body = kNoBody;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

struct SweepHit {
  BodyId body = kNoBody;
  float fraction = 1.0f;  // of the way from `from` to `to` at first touch
  glm::vec3 normal{0.0f};  // the surface's normal, pointing towards the swept body
};

struct Penetration {
  BodyId body = kNoBody;
  glm::vec3 normal{0.0f};  // the way out for the tested body
  float depth = 0.0f;      // > 0
};

class CollisionWorld {
 public:
  // Room made with the world, so that bodies, shapes and trigger pairs first seen in the middle of play
  // (a pooled object shown for the first time) cost no trip to the heap up to these counts.
  static constexpr std::size_t kPreparedBodies = 256;
  static constexpr std::size_t kPreparedShapes = 64;
  static constexpr std::size_t kPreparedPairs = 256;

  CollisionWorld();
  ~CollisionWorld();
  CollisionWorld(const CollisionWorld&) = delete;
  CollisionWorld& operator=(const CollisionWorld&) = delete;

  BodyId Add(const BodyDesc& desc);
  void Remove(BodyId id);  // the id may be reused by a later Add

  void SetActive(BodyId id, bool active);
  // SetActive(id, true) and then SetPose(id, pose), to the same state of every list and box, for less
  // when the body comes back far from where it left (a pooled object): its box is made where it comes
  // back instead of being moved there through the sweep.
  void Rejoin(BodyId id, const Pose& pose);
  void SetPose(BodyId id, const Pose& pose);
  // SetPose(id, {position, PoseOf(id).rotation}), for less: a body that only slides (a track part).
  void MoveTo(BodyId id, glm::vec3 position);
  void SetShape(BodyId id, const Shape& shape);
  void SetTrigger(BodyId id, bool trigger);
  void SetLayer(BodyId id, int layer);
  // Whether trigger contacts between bodies on layers a and b (0..31, either order) are reported; every
  // pair of layers touches at first. Rays, sweeps and penetrations are not affected (their masks are).
  void SetLayersTouch(int a, int b, bool touch);
  [[nodiscard]] bool LayersTouch(int a, int b) const;

  [[nodiscard]] bool IsActive(BodyId id) const;
  [[nodiscard]] bool IsTrigger(BodyId id) const;
  [[nodiscard]] const Pose& PoseOf(BodyId id) const;
  [[nodiscard]] const Shape& ShapeOf(BodyId id) const;
  [[nodiscard]] int LayerOf(BodyId id) const;
  [[nodiscard]] void* Owner(BodyId id) const;
  [[nodiscard]] std::size_t ActiveCount() const;

  // `direction` need not be normalised; a zero direction or a length <= 0 hits nothing.
  [[nodiscard]] std::optional<RayHit> RayCast(glm::vec3 origin, glm::vec3 direction, float length,
                                              LayerMask mask = kAllLayers) const;

  // Whether RayCast with the same arguments hits something, for less: a box the ray plainly passes
  // through or plainly misses needs no iterative test.
  [[nodiscard]] bool RayHits(glm::vec3 origin, glm::vec3 direction, float length, LayerMask mask = kAllLayers) const;

  // Sweeps body `self`'s shape (upright, at its pose's rotation) from `from` to `to`; `self` is ignored.
  // Surfaces that the motion leaves or runs along are ignored, so a body resting on a floor can slide.
  [[nodiscard]] std::optional<SweepHit> Sweep(BodyId self, glm::vec3 from, glm::vec3 to,
                                              LayerMask mask = kAllLayers) const;

  // Solid bodies that overlap body `self` at its current pose. The list is the world's own, valid until
  // the next call, so the mover's passes allocate nothing once it has grown.
  [[nodiscard]] const std::vector<Penetration>& Penetrations(BodyId self, LayerMask mask = kAllLayers);

  // Queries look only at the bodies the broadphase finds near them; off, they look at every body (the
  // same answers, slower: kept to check the search against).
  void SetNarrowedQueries(bool on);

  // Finds overlaps at the current poses and returns the pairs that are new since the last call. The list
  // is the world's own, valid until the next call (so a physics step allocates nothing once it has grown).
  [[nodiscard]] const std::vector<std::pair<BodyId, BodyId>>& TakeTriggerEntries();

 private:
  struct Body;
  struct Bullet;
  struct ShapeRoom;

  Body& At(BodyId id);
  const Body& At(BodyId id) const;
  void Rebuild(Body& body);
  Body& NewBody();
  void AddBodyBlock();
  static constexpr std::size_t kBodyBlock = 64;
  btConvexShape* ShapeFor(const Shape& shape);
  void ForgetPairsOf(BodyId id);

  void AddToBullet(Body& body);

  std::unique_ptr<Bullet> bullet_;
  std::array<LayerMask, 32> touches_;  // per layer, the layers its bodies make trigger contacts with
  // Where the shapes live, in blocks of kPreparedShapes; before the bodies, so they go after them.
  std::vector<std::unique_ptr<ShapeRoom[]>> shapeRooms_;
  std::vector<std::pair<Shape, btConvexShape*>> shapes_;  // every shape made, in the order made
  std::vector<Body*> bodies_;  // index = BodyId; null slots are free
  std::vector<std::unique_ptr<Body[]>> blocks_;  // where the bodies live
  std::vector<Body*> unusedBodies_;
  std::vector<BodyId> free_;
  std::vector<std::pair<BodyId, BodyId>> overlapping_;  // sorted, first < second
  std::vector<std::pair<BodyId, BodyId>> touching_;     // this step's overlaps, becomes overlapping_
  std::vector<std::pair<BodyId, BodyId>> entered_;      // what the last TakeTriggerEntries returned
  std::vector<Penetration> penetrations_;               // what the last Penetrations returned
};

}  // namespace engine::physics
