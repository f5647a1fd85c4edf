#include "engine/physics/collision_world.h"

// Sections, in order (each opens with its name in brackets):
//   [Shapes and the broadphase] a Bullet shape made in given room, the layers' pair filter, the sweep
//     that finds the bodies near a box (SortedSweep), the world's records and boxes that reach ahead
//   [Bodies] the world's room, bodies in blocks, one Bullet shape per distinct shape; adding, removing,
//     showing and hiding bodies, poses, rejoining, shapes, triggers and layers
//   [Ray casts] the nearest hit (RayCast) and hit-or-not (RayHits)
//   [Sweeps and penetrations] the mover's queries
//   [Trigger entries] the pairs that began to overlap since the last step

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>

#include "engine/physics/compacting_sweep.h"
#include "engine/physics/shape_extent.h"
#include "engine/physics/shape_overlap.h"

namespace engine::physics {

// [Shapes and the broadphase]

namespace {

btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btTransform ToBt(const Pose& p) {
  return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w), ToBt(p.position));
}

// Bullet's default 0.04 margin is larger than some of our shapes (the sliding capsule is 0.03 across at
// scale 1); a box keeps its outer size whatever the margin, so the margin only needs to stay inside it.
// Made in `room`, which holds any of the three.
btConvexShape* MakeBulletShape(const Shape& s, void* room) {
  switch (s.kind) {
    case ShapeKind::Box: {
      auto* box = new (room) btBoxShape(ToBt(s.halfExtents));
      const float smallest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
      box->setMargin(std::min(0.04f, 0.25f * smallest));
      return box;
    }
    case ShapeKind::Sphere:
      return new (room) btSphereShape(s.radius);
    case ShapeKind::Capsule:
      return new (room) btCapsuleShape(s.radius, 2.0f * s.halfSegment);
  }
  return nullptr;
}

// Bodies beyond this (in any axis) still work, with coarser boxes; the game's world is a few hundred
// units across.
constexpr btScalar kWorldReach = 4096;
// The sweep's handle arrays are made at this size; the game shows a few hundred bodies at most.
constexpr unsigned kMaxBodies = 4096;
// Bullet keeps pools of contact manifolds and pair algorithms and allocates beyond them: its 4096 each
// are 6 MB, for the few dozen overlapping pairs a scene has at once.
constexpr int kPooledPairs = 256;

btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
  return info;
}
// How many of its last steps a moved body's broadphase box reaches ahead.
constexpr btScalar kStepsAhead = 8.0f;

// True when the segment from `from` to `to` meets the box (slab test, a hair generous).
bool SegmentMeetsBox(const btVector3& from, const btVector3& to, const btVector3& lo, const btVector3& hi) {
  constexpr btScalar kSlack = 1e-4f;
  btScalar enter = 0, leave = 1;
  for (int axis = 0; axis < 3; ++axis) {
    const btScalar start = from[axis], delta = to[axis] - from[axis];
    const btScalar a = lo[axis] - kSlack, b = hi[axis] + kSlack;
    if (delta == 0) {
      if (start < a || start > b) return false;
      continue;
    }
    btScalar t0 = (a - start) / delta, t1 = (b - start) / delta;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

bool BoxesMeet(const btVector3& lo0, const btVector3& hi0, const btVector3& lo1, const btVector3& hi1) {
  constexpr btScalar kSlack = 1e-4f;
  for (int axis = 0; axis < 3; ++axis)
    if (hi0[axis] + kSlack < lo1[axis] || hi1[axis] + kSlack < lo0[axis]) return false;
  return true;
}

bool IsTriggerObject(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

bool LayerPasses(const btBroadphaseProxy* proxy, LayerMask mask) {
  return (static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask) != 0;
}

// Keeps only pairs that can make a trigger contact, so the narrow phase never looks at two solids nor
// at two layers set apart. A proxy's group is its layer's bit, its mask the layers it touches.
struct TriggerPairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
    return IsTriggerObject(static_cast<const btCollisionObject*>(a->m_clientObject)) ||
           IsTriggerObject(static_cast<const btCollisionObject*>(b->m_clientObject));
  }
};

// The sweep's edges along z (the track's length) are sorted: the boxes that may meet a query box are
// those that begin before its far end, or, counted from the other side, end after its near end. Walking
// the shorter of the two runs finds them without a tree (whose nodes would cost an allocation for every
// body added).
class SortedSweep final : public CompactingSweep {
 public:
  using CompactingSweep::CompactingSweep;

  template <typename Visit>
  void ForEachNear(const btVector3& lo, const btVector3& hi, Visit visit) const {
    constexpr int kAxis = 2;
    unsigned qlo[3], qhi[3];
    quantize(qlo, lo, 0);
    quantize(qhi, hi, 1);
    const Edge* edges = m_pEdges[kAxis];
    const unsigned count = 2u * m_numHandles;  // edges 1..count, between two sentinels
    const auto firstAbove = [&](unsigned pos) {  // the first edge index whose position is > pos
      unsigned a = 1, b = count + 1;
      while (a < b) {
        const unsigned mid = a + (b - a) / 2;
        if (edges[mid].m_pos > pos) b = mid;
        else a = mid + 1;
      }
      return a;
    };
    const unsigned beginsBefore = firstAbove(qhi[kAxis]);  // edges [1, beginsBefore) start at or before hi
    const unsigned endsAfter = firstAbove(qlo[kAxis] == 0 ? 0 : qlo[kAxis] - 1);  // [endsAfter, count] at or after lo
    if (beginsBefore - 1 <= count + 1 - endsAfter) {
      for (unsigned i = 1; i < beginsBefore; ++i)
        if (!edges[i].IsMax()) {
          const Handle* h = getHandle(edges[i].m_handle);
          if (edges[h->m_maxEdges[kAxis]].m_pos >= qlo[kAxis]) visit(h);
        }
    } else {
      for (unsigned i = endsAfter; i <= count; ++i)
        if (edges[i].IsMax()) {
          const Handle* h = getHandle(edges[i].m_handle);
          if (edges[h->m_minEdges[kAxis]].m_pos <= qhi[kAxis]) visit(h);
        }
    }
  }
};

}  // namespace

struct CollisionWorld::ShapeRoom {
  ShapeRoom() {}  // NOLINT: the room stays raw until a shape is made in it
  ShapeRoom(const ShapeRoom&) = delete;
  ShapeRoom& operator=(const ShapeRoom&) = delete;
  ~ShapeRoom() {
    if (made != nullptr) made->~btConvexShape();
  }
  alignas(16) std::byte bytes[std::max({sizeof(btBoxShape), sizeof(btSphereShape), sizeof(btCapsuleShape)})];
  btConvexShape* made = nullptr;
};

struct CollisionWorld::Body {
  BodyDesc desc;
  btConvexShape* shape = nullptr;  // shared by every body of the same shape (ShapeFor)
  btCollisionObject object;
  bool active = false;
  // The half size of its box along the world axes, for its shape at its rotation (shape_extent.h).
  btVector3 halfSize{0, 0, 0};
  bool halfSizeKnown = false;
};

struct CollisionWorld::Bullet {
  TriggerPairFilter filter;  // first in, last out: the pair cache points at it
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  // Sweep and prune: the track moves every row by the same step each frame, so the bodies' order
  // along the axes hardly changes and a move costs next to nothing (a tree re-inserts every moved
  // leaf). The queries find their candidates in its sorted edges (SortedSweep).
  SortedSweep broadphase{btVector3(-kWorldReach, -kWorldReach, -kWorldReach),
                         btVector3(kWorldReach, kWorldReach, kWorldReach), kMaxBodies, nullptr, true};
  bool narrowedQueries = true;
  std::vector<btCollisionObject*> candidates;  // reused by every query
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};

  Bullet() {
    PrepareRoomForPairs(static_cast<int>(kPreparedPairs));
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);
    world.getCollisionObjectArray().reserve(static_cast<int>(kPreparedBodies));
    candidates.reserve(kPreparedBodies);
    PrepareContactList();
  }

  // The dispatcher lists the contact manifolds in use and makes that list at the first contact test (a
  // mover's first step out of the ground, in the middle of a run): make it now, with two stand-in balls.
  void PrepareContactList() {
    struct Ignored final : btCollisionWorld::ContactResultCallback {
      btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                               const btCollisionObjectWrapper*, int, int) override {
        return 0;
      }
    } ignored;
    btSphereShape ball(1);
    btCollisionObject a, b;
    a.setCollisionShape(&ball);
    b.setCollisionShape(&ball);
    world.contactPairTest(&a, &b, ignored);
  }

  // The pair cache grows its array and its hash tables together, only as pairs are added: so add and
  // drop as many pairs of stand-in proxies as it should have room for (before the filter, which would
  // look at their bodies; they have none).
  void PrepareRoomForPairs(int count) {
    btOverlappingPairCache* cache = broadphase.getOverlappingPairCache();
    std::vector<btBroadphaseProxy> proxies(static_cast<std::size_t>(count) + 1);
    for (std::size_t i = 0; i < proxies.size(); ++i) {
      proxies[i].m_uniqueId = static_cast<int>(i) + 1;
      proxies[i].m_collisionFilterGroup = -1;
      proxies[i].m_collisionFilterMask = -1;
    }
    for (std::size_t i = 1; i < proxies.size(); ++i) cache->addOverlappingPair(&proxies[0], &proxies[i]);
    for (std::size_t i = 1; i < proxies.size(); ++i) cache->removeOverlappingPair(&proxies[0], &proxies[i], &dispatcher);
  }

  // The sweep keeps a new proxy's box for the query filters only from its first update: give it the
  // box it was added with (the shape's own, as a tree would keep it until the body moves).
  void KeepBox(btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    broadphase.setAabb(object.getBroadphaseHandle(), lo, hi, &dispatcher);
  }

  // Moving a proxy's box through the sweep is most of what a moved body costs, and every track set moves
  // every frame by about the same step. So a box that has to move reaches a few such steps ahead, the
  // way the body went last, and moves again only once the body has left it. Every query tests the
  // shapes themselves after the boxes: a larger box changes no answer, only how many shapes are tested.
  void CoverMoved(Body& body, const btVector3& step) {
    btVector3 lo, hi;
    OwnExactBox(body, lo, hi);
    const btBroadphaseProxy& proxy = *body.object.getBroadphaseHandle();
    if (!Inside(lo, hi, proxy.m_aabbMin, proxy.m_aabbMax)) Cover(body, lo, hi, step);
  }

  // The box that reaches ahead, from the body's own box lo..hi and its last step.
  void Cover(Body& body, btVector3 lo, btVector3 hi, const btVector3& step) {
    // The room Bullet's own update leaves, so that shapes that only touch are still looked at.
    const btVector3 room(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= room;
    hi += room;
    const btVector3 ahead = step * kStepsAhead;
    lo.setMin(lo + ahead);
    hi.setMax(hi + ahead);
    broadphase.setAabb(body.object.getBroadphaseHandle(), lo, hi, &dispatcher);
  }

  static bool Inside(const btVector3& lo, const btVector3& hi, const btVector3& keptLo, const btVector3& keptHi) {
    return keptLo.x() <= lo.x() && keptLo.y() <= lo.y() && keptLo.z() <= lo.z() && hi.x() <= keptHi.x() &&
           hi.y() <= keptHi.y() && hi.z() <= keptHi.z();
  }

  // Bullet's box for the body's shape at its pose (shape_extent.h).
  static void OwnExactBox(Body& body, btVector3& lo, btVector3& hi) {
    const btCollisionObject& object = body.object;
    if (!body.halfSizeKnown) {
      body.halfSize = BoxHalfSize(*object.getCollisionShape(), object.getWorldTransform().getBasis());
      body.halfSizeKnown = true;
    }
    BoxAt(object.getWorldTransform().getOrigin(), body.halfSize, lo, hi);
  }

  // The bodies whose boxes may meet the box from lo to hi, in the order Bullet's own walk over every
  // body visits them (along x by where each box ends), so that ties between equally near hits go the
  // same way whether the candidates are found or every body is looked at. The query box is a little
  // larger than asked: the callers' own box tests decide.
  void Candidates(const btVector3& lo, const btVector3& hi) {
    candidates.clear();
    if (narrowedQueries) {
      const btVector3 room(kQueryRoom, kQueryRoom, kQueryRoom);
      broadphase.ForEachNear(lo - room, hi + room, [this](const btBroadphaseProxy* proxy) {
        candidates.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
      });
    } else {
      const btCollisionObjectArray& all = world.getCollisionObjectArray();
      for (int i = 0; i < all.size(); ++i) candidates.push_back(all[i]);
    }
    std::sort(candidates.begin(), candidates.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
      return EndAlongX(a) < EndAlongX(b);
    });
  }

  // The body's own box, Bullet's for its shape at its pose, and a little more: all that the narrow phase
  // can touch lies inside it (its tolerances are far below the room), while the broadphase's box of a
  // moving body reaches several steps ahead. Looking at it first spares the narrow phase the bodies
  // that only their boxes ahead bring near; the walk over every body (narrowedQueries off) does not,
  // so the two stay a check of each other.
  static void OwnBox(const btCollisionObject& object, btVector3& lo, btVector3& hi) {
    const auto& body = *static_cast<const Body*>(object.getUserPointer());
    if (body.halfSizeKnown) {
      BoxAt(object.getWorldTransform().getOrigin(), body.halfSize, lo, hi);
    } else {
      object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    }
    const btVector3 room(kOwnBoxRoom, kOwnBoxRoom, kOwnBoxRoom);
    lo -= room;
    hi += room;
  }
  static constexpr btScalar kOwnBoxRoom = 0.05f;

  // What a ray asks of each body before Bullet's test: the callback's filter, then (narrowed) the body's
  // own box.
  template <class RayCallback>
  [[nodiscard]] bool MayBeHit(const RayCallback& callback, btCollisionObject& object) const {
    if (!callback.needsCollision(object.getBroadphaseHandle())) return false;
    if (!narrowedQueries) return true;
    btVector3 ownLo, ownHi;
    OwnBox(object, ownLo, ownHi);
    return SegmentMeetsBox(callback.m_rayFromWorld, callback.m_rayToWorld, ownLo, ownHi);
  }

  // The sweep has room for a fixed number of bodies; past it Bullet would write out of bounds.
  [[nodiscard]] bool Full() const { return world.getNumCollisionObjects() >= static_cast<int>(kMaxBodies) - 1; }

  // Whether a body may meet the box lo..hi, before Bullet's test: (narrowed) its own box against it.
  [[nodiscard]] bool MayMeet(const btCollisionObject& object, const btVector3& lo, const btVector3& hi) const {
    if (!narrowedQueries) return true;
    btVector3 ownLo, ownHi;
    OwnBox(object, ownLo, ownHi);
    return TestAabbAgainstAabb2(lo, hi, ownLo, ownHi);
  }

  static unsigned EndAlongX(const btCollisionObject* o) {
    return static_cast<const bt32BitAxisSweep3::Handle*>(o->getBroadphaseHandle())->m_maxEdges[0];
  }

  static constexpr btScalar kQueryRoom = 0.01f;
};

// [Bodies]

void CollisionWorld::SetNarrowedQueries(bool on) { bullet_->narrowedQueries = on; }

CollisionWorld::CollisionWorld() : bullet_(std::make_unique<Bullet>()) {
  touches_.fill(kAllLayers);
  shapeRooms_.reserve(8);
  shapeRooms_.push_back(std::make_unique<ShapeRoom[]>(kPreparedShapes));
  shapes_.reserve(kPreparedShapes);
  blocks_.reserve(kPreparedBodies / kBodyBlock + 8);
  while (unusedBodies_.size() < kPreparedBodies) AddBodyBlock();
  overlapping_.reserve(kPreparedPairs);
  touching_.reserve(kPreparedPairs);
  entered_.reserve(kPreparedPairs);
  penetrations_.reserve(64);
}

CollisionWorld::~CollisionWorld() {
  for (Body* body : bodies_)
    if (body && body->active) bullet_->world.removeCollisionObject(&body->object);
}

// Bullet lets collision objects share a shape; a pool's objects all have their template's, and a
// runner's capsule goes back and forth between standing and sliding. Kept for the world's life (a
// level has a few dozen different shapes).
btConvexShape* CollisionWorld::ShapeFor(const Shape& shape) {
  for (const auto& [desc, made] : shapes_)
    if (desc == shape) return made;
  const std::size_t slot = shapes_.size() % kPreparedShapes;
  if (slot == 0 && !shapes_.empty()) shapeRooms_.push_back(std::make_unique<ShapeRoom[]>(kPreparedShapes));
  ShapeRoom& room = shapeRooms_.back()[slot];
  room.made = MakeBulletShape(shape, room.bytes);
  shapes_.emplace_back(shape, room.made);
  return room.made;
}

// Bodies come in blocks: a pooled object's first showing (the pools' objects are shown one by one as
// the run goes) takes a body without a trip to the heap.
void CollisionWorld::AddBodyBlock() {
  blocks_.push_back(std::make_unique<Body[]>(kBodyBlock));
  const std::size_t room = blocks_.size() * kBodyBlock;
  bodies_.reserve(room);
  free_.reserve(room);
  unusedBodies_.reserve(room);
  for (std::size_t i = kBodyBlock; i-- > 0;) unusedBodies_.push_back(&blocks_.back()[i]);
}

CollisionWorld::Body& CollisionWorld::NewBody() {
  if (unusedBodies_.empty()) AddBodyBlock();
  Body* body = unusedBodies_.back();
  unusedBodies_.pop_back();
  return *body;
}

CollisionWorld::Body& CollisionWorld::At(BodyId id) {
  assert(id < bodies_.size() && bodies_[id] && "unknown body id");
  return *bodies_[id];
}
const CollisionWorld::Body& CollisionWorld::At(BodyId id) const {
  assert(id < bodies_.size() && bodies_[id] && "unknown body id");
  return *bodies_[id];
}

BodyId CollisionWorld::Add(const BodyDesc& desc) {
  if (bullet_->Full())
    throw std::length_error("the collision world holds its most bodies already");
  BodyId id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = static_cast<BodyId>(bodies_.size());
    bodies_.emplace_back();
  }
  Body& body = NewBody();
  bodies_[id] = &body;
  body.desc = desc;
  body.desc.layer = std::clamp(desc.layer, 0, 31);
  body.shape = ShapeFor(desc.shape);
  body.object.setCollisionShape(body.shape);
  body.object.setWorldTransform(ToBt(desc.pose));
  body.object.setUserIndex(static_cast<int>(id));
  body.object.setUserPointer(&body);
  if (desc.trigger)
    body.object.setCollisionFlags(body.object.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  SetActive(id, true);
  return id;
}

void CollisionWorld::Remove(BodyId id) {
  SetActive(id, false);
  Body* body = bodies_[id];
  // Made afresh for its next use: a collision object keeps flags and state of its own.
  std::destroy_at(body);
  std::construct_at(body);
  unusedBodies_.push_back(body);
  bodies_[id] = nullptr;
  free_.push_back(id);
}

void CollisionWorld::SetActive(BodyId id, bool active) {
  Body& body = At(id);
  if (body.active == active) return;
  body.active = active;
  if (active) {
    if (bullet_->Full()) {
      body.active = false;
      throw std::length_error("the collision world holds its most bodies already");
    }
    AddToBullet(body);
  } else {
    bullet_->world.removeCollisionObject(&body.object);
    ForgetPairsOf(id);
  }
}

// Joining where it left and moving gives the proxy the box that reaches ahead of the step home, unless
// the body's own box is still inside the one it left with. Its edges end where that box puts them, each
// after the equal edges already there (Bullet's sort goes past equal edges upwards and stops at them
// downwards), the same as when the box is made where the body comes back and then reaches ahead: so the
// sweep's order, the queries' candidates and their order are the same. The pairs met on the way across
// were dropped again on the way; only the cache's inner order can differ, which no answer reads.
void CollisionWorld::Rejoin(BodyId id, const Pose& pose) {
  Body& body = At(id);
  const bool onlyMoved = std::memcmp(&body.desc.pose.rotation, &pose.rotation, sizeof pose.rotation) == 0 &&
                         body.desc.pose.position != pose.position;
  if (body.active || !onlyMoved || bullet_->Full()) {
    SetActive(id, true);
    SetPose(id, pose);
    return;
  }
  btVector3 leftLo, leftHi, lo, hi;
  Bullet::OwnExactBox(body, leftLo, leftHi);  // where it left: the box it would join with
  BoxAt(ToBt(pose.position), body.halfSize, lo, hi);
  if (Bullet::Inside(lo, hi, leftLo, leftHi)) {  // that box would stay: nothing to spare
    SetActive(id, true);
    SetPose(id, pose);
    return;
  }
  const btVector3 step = ToBt(pose.position - body.desc.pose.position);
  btTransform moved = body.object.getWorldTransform();
  moved.setOrigin(ToBt(pose.position));
  body.object.setWorldTransform(moved);
  body.desc.pose = pose;
  body.active = true;
  AddToBullet(body);
  bullet_->Cover(body, lo, hi, step);
}

void CollisionWorld::SetPose(BodyId id, const Pose& pose) {
  Body& body = At(id);
  if (std::memcmp(&body.desc.pose.rotation, &pose.rotation, sizeof pose.rotation) == 0) {
    MoveTo(id, pose.position);
    return;
  }
  if (body.desc.pose.position == pose.position && body.desc.pose.rotation == pose.rotation) return;
  const btVector3 step = ToBt(pose.position - body.desc.pose.position);
  body.object.setWorldTransform(ToBt(pose));
  body.halfSizeKnown = false;
  body.desc.pose = pose;
  if (body.active) bullet_->CoverMoved(body, step);
}

// Only moved: the matrix made from the same rotation (to the bit) and the box's half size stay. The
// origin is set in place; the object's update count, which only rigid bodies and compounds read, is not
// ours to keep.
void CollisionWorld::MoveTo(BodyId id, glm::vec3 position) {
  Body& body = At(id);
  const glm::quat& rotation = body.desc.pose.rotation;
  const bool turnHasNoNaN = rotation == rotation;  // NaN != NaN: such a body is moved, as SetPose always did
  if (body.desc.pose.position == position && turnHasNoNaN) return;
  const btVector3 step = ToBt(position - body.desc.pose.position);
  body.object.getWorldTransform().setOrigin(ToBt(position));
  body.desc.pose.position = position;
  if (body.active) bullet_->CoverMoved(body, step);
}

// Shape, trigger flag and layer changes drop the body's broadphase pairs: Bullet caches a pair's narrow-phase
// algorithm by shape type and filters pairs only when they are made.
void CollisionWorld::Rebuild(Body& body) {
  if (!body.active) return;
  bullet_->world.removeCollisionObject(&body.object);
  AddToBullet(body);
}

void CollisionWorld::AddToBullet(Body& body) {
  bullet_->world.addCollisionObject(&body.object, static_cast<int>(LayerBit(body.desc.layer)),
                                    static_cast<int>(touches_[static_cast<size_t>(body.desc.layer)]));
  bullet_->KeepBox(body.object);
}

void CollisionWorld::SetShape(BodyId id, const Shape& shape) {
  Body& body = At(id);
  if (body.desc.shape == shape) return;
  body.desc.shape = shape;
  body.shape = ShapeFor(shape);
  body.object.setCollisionShape(body.shape);
  body.halfSizeKnown = false;
  Rebuild(body);
}

void CollisionWorld::SetTrigger(BodyId id, bool trigger) {
  Body& body = At(id);
  if (body.desc.trigger == trigger) return;
  body.desc.trigger = trigger;
  int flags = body.object.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.object.setCollisionFlags(flags);
  Rebuild(body);
}

void CollisionWorld::SetLayer(BodyId id, int layer) {
  Body& body = At(id);
  layer = std::clamp(layer, 0, 31);
  if (body.desc.layer == layer) return;
  body.desc.layer = layer;
  Rebuild(body);
}

// The pairs already made are dropped with their bodies' proxies, so that the filter sees them again.
void CollisionWorld::SetLayersTouch(int a, int b, bool touch) {
  a = std::clamp(a, 0, 31);
  b = std::clamp(b, 0, 31);
  if (LayersTouch(a, b) == touch) return;
  const auto flip = [touch](LayerMask& m, int layer) { m = touch ? m | LayerBit(layer) : m & ~LayerBit(layer); };
  flip(touches_[static_cast<size_t>(a)], b);
  flip(touches_[static_cast<size_t>(b)], a);
  for (auto& body : bodies_)
    if (body && (body->desc.layer == a || body->desc.layer == b)) Rebuild(*body);
}

bool CollisionWorld::LayersTouch(int a, int b) const {
  return (touches_[static_cast<size_t>(std::clamp(a, 0, 31))] & LayerBit(std::clamp(b, 0, 31))) != 0;
}

bool CollisionWorld::IsActive(BodyId id) const { return At(id).active; }
bool CollisionWorld::IsTrigger(BodyId id) const { return At(id).desc.trigger; }
const Pose& CollisionWorld::PoseOf(BodyId id) const { return At(id).desc.pose; }
const Shape& CollisionWorld::ShapeOf(BodyId id) const { return At(id).desc.shape; }
int CollisionWorld::LayerOf(BodyId id) const { return At(id).desc.layer; }
void* CollisionWorld::Owner(BodyId id) const { return At(id).desc.owner; }
std::size_t CollisionWorld::ActiveCount() const {
  return static_cast<std::size_t>(bullet_->world.getNumCollisionObjects());
}

// [Ray casts]

namespace {

struct NearestSolidRay final : btCollisionWorld::ClosestRayResultCallback {
  NearestSolidRay(const btVector3& from, const btVector3& to, glm::vec3 origin, LayerMask mask,
                  const CollisionWorld& world)
      : ClosestRayResultCallback(from, to), origin(origin), mask(mask), world(world) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (IsTriggerObject(object) || !LayerPasses(proxy, mask)) return false;
    if (!SegmentMeetsBox(m_rayFromWorld, m_rayToWorld, proxy->m_aabbMin, proxy->m_aabbMax)) return false;
    const auto id = static_cast<BodyId>(object->getUserIndex());
    const Pose& pose = world.PoseOf(id);
    const glm::vec3 local = glm::inverse(pose.rotation) * (origin - pose.position);
    return !ContainsLocalPoint(world.ShapeOf(id), local);
  }

  glm::vec3 origin;
  LayerMask mask;
  const CollisionWorld& world;
};

// The ray as Bullet's per-body test takes it.
struct RaySegment {
  glm::vec3 dir;
  btVector3 from, to;
  btVector3 lo, hi;  // its box
  btTransform fromPose, toPose;
};

// Empty for a ray that hits nothing by its length or direction.
std::optional<RaySegment> SegmentOf(glm::vec3 origin, glm::vec3 direction, float length) {
  const float norm = glm::length(direction);
  if (!(length > 0.0f) || !(norm > 0.0f) || !std::isfinite(length)) return std::nullopt;
  RaySegment s;
  s.dir = direction / norm;
  s.from = ToBt(origin);
  s.to = ToBt(origin + s.dir * length);
  s.lo = s.from;
  s.hi = s.from;
  s.lo.setMin(s.to);
  s.hi.setMax(s.to);
  s.fromPose.setIdentity();
  s.toPose.setIdentity();
  s.fromPose.setOrigin(s.from);
  s.toPose.setOrigin(s.to);
  return s;
}

// Whether any part of the segment from `from` to `to` is inside the box of half size `half` about the
// origin (slab test).
bool SegmentEntersBox(glm::vec3 from, glm::vec3 to, glm::vec3 half) {
  float enter = 0, leave = 1;
  for (int axis = 0; axis < 3; ++axis) {
    const float start = from[axis], delta = to[axis] - from[axis];
    if (delta == 0) {
      if (start < -half[axis] || start > half[axis]) return false;
      continue;
    }
    float t0 = (-half[axis] - start) / delta, t1 = (half[axis] - start) / delta;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

// Bullet's test of a ray against a box stops within about 0.01 of its surface; a ray that starts and
// passes this much clear of it, outside or through its inside, has the answer without the test.
constexpr float kPlainlyClear = 0.05f;
enum class BoxAnswer { Hit, Miss, AskBullet };

// `from` and `to` in the box's own frame; the box's outer size is `half`.
BoxAnswer PlainAnswer(glm::vec3 from, glm::vec3 to, glm::vec3 half) {
  const glm::vec3 grown = half + glm::vec3(kPlainlyClear);
  if (!SegmentEntersBox(from, to, grown)) return BoxAnswer::Miss;
  const glm::vec3 shrunk = half - glm::vec3(kPlainlyClear);
  const bool startsOutside = glm::any(glm::greaterThan(glm::abs(from), grown));
  if (startsOutside && glm::all(glm::greaterThan(shrunk, glm::vec3(0.0f))) && SegmentEntersBox(from, to, shrunk))
    return BoxAnswer::Hit;
  return BoxAnswer::AskBullet;
}

}  // namespace

std::optional<RayHit> CollisionWorld::RayCast(glm::vec3 origin, glm::vec3 direction, float length,
                                              LayerMask mask) const {
  const std::optional<RaySegment> s = SegmentOf(origin, direction, length);
  if (!s) return std::nullopt;
  NearestSolidRay callback(s->from, s->to, origin, mask, *this);
  Bullet& b = *bullet_;
  b.Candidates(s->lo, s->hi);
  for (btCollisionObject* object : b.candidates) {
    if (callback.m_closestHitFraction == btScalar(0)) break;
    if (!b.MayBeHit(callback, *object)) continue;
    btCollisionWorld::rayTestSingle(s->fromPose, s->toPose, object, object->getCollisionShape(),
                                    object->getWorldTransform(), callback);
  }
  if (!callback.hasHit()) return std::nullopt;
  RayHit hit;
  hit.body = static_cast<BodyId>(callback.m_collisionObject->getUserIndex());
  hit.distance = callback.m_closestHitFraction * length;
  hit.point = origin + s->dir * hit.distance;
  hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
  return hit;
}

// The bodies are walked as RayCast walks them, each asked the same; it stops at the first that Bullet's
// test would hit (RayCast's first hit, as each earlier body was asked with nothing hit yet), and it
// answers itself for boxes the ray plainly hits or misses.
bool CollisionWorld::RayHits(glm::vec3 origin, glm::vec3 direction, float length, LayerMask mask) const {
  const std::optional<RaySegment> s = SegmentOf(origin, direction, length);
  if (!s) return false;
  NearestSolidRay callback(s->from, s->to, origin, mask, *this);
  Bullet& b = *bullet_;
  b.Candidates(s->lo, s->hi);
  const glm::vec3 end = origin + s->dir * length;
  for (btCollisionObject* object : b.candidates) {
    if (!b.MayBeHit(callback, *object)) continue;
    const BodyDesc& desc = At(static_cast<BodyId>(object->getUserIndex())).desc;
    if (desc.shape.kind == ShapeKind::Box) {
      const glm::quat toLocal = glm::inverse(desc.pose.rotation);
      const BoxAnswer answer = PlainAnswer(toLocal * (origin - desc.pose.position), toLocal * (end - desc.pose.position),
                                           desc.shape.halfExtents);
      if (answer == BoxAnswer::Hit) return true;
      if (answer == BoxAnswer::Miss) continue;
    }
    btCollisionWorld::rayTestSingle(s->fromPose, s->toPose, object, object->getCollisionShape(),
                                    object->getWorldTransform(), callback);
    if (callback.hasHit()) return true;
  }
  return false;
}

// [Sweeps and penetrations]

namespace {

struct NearestApproachingSweep final : btCollisionWorld::ConvexResultCallback {
  NearestApproachingSweep(const btCollisionObject* self, glm::vec3 motion, LayerMask mask, const btVector3& lo,
                          const btVector3& hi)
      : self(self), motion(motion), mask(mask), sweptLo(lo), sweptHi(hi) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != self && !IsTriggerObject(object) && LayerPasses(proxy, mask) &&
           BoxesMeet(sweptLo, sweptHi, proxy->m_aabbMin, proxy->m_aabbMax);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    btVector3 n = result.m_hitNormalLocal;
    if (!normalInWorldSpace) n = result.m_hitCollisionObject->getWorldTransform().getBasis() * n;
    if (n.length2() <= 0.0f) return m_closestHitFraction;
    const glm::vec3 normal = glm::normalize(ToGlm(n));
    // Touching a surface the motion runs along or away from is not a stop: that is what lets a body
    // resting on the ground slide over it.
    if (glm::dot(normal, motion) >= -1e-6f * glm::length(motion)) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    hit.body = static_cast<BodyId>(result.m_hitCollisionObject->getUserIndex());
    hit.fraction = result.m_hitFraction;
    hit.normal = normal;
    found = true;
    return result.m_hitFraction;
  }

  const btCollisionObject* self;
  glm::vec3 motion;
  LayerMask mask;
  btVector3 sweptLo, sweptHi;  // the box the moving shape passes through
  SweepHit hit;
  bool found = false;
};

struct SolidContacts final : btCollisionWorld::ContactResultCallback {
  SolidContacts(const btCollisionObject* self, LayerMask mask, std::vector<Penetration>& found)
      : self(self), mask(mask), found(found) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != self && !IsTriggerObject(object) && LayerPasses(proxy, mask);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    const float distance = cp.getDistance();
    if (distance >= 0.0f) return 0.0f;
    // Bullet's normal points from B towards A.
    const bool selfIsA = a->getCollisionObject() == self;
    const btCollisionObject* other = selfIsA ? b->getCollisionObject() : a->getCollisionObject();
    Penetration p;
    p.body = static_cast<BodyId>(other->getUserIndex());
    p.normal = glm::normalize(ToGlm(cp.m_normalWorldOnB)) * (selfIsA ? 1.0f : -1.0f);
    p.depth = -distance;
    found.push_back(p);
    return 0.0f;
  }

  const btCollisionObject* self;
  LayerMask mask;
  std::vector<Penetration>& found;
};

}  // namespace

std::optional<SweepHit> CollisionWorld::Sweep(BodyId self, glm::vec3 from, glm::vec3 to, LayerMask mask) const {
  const Body& body = At(self);
  const glm::vec3 motion = to - from;
  if (glm::dot(motion, motion) <= 0.0f) return std::nullopt;
  Pose start = body.desc.pose;
  start.position = from;
  Pose end = start;
  end.position = to;
  btVector3 lo0, hi0, lo1, hi1;
  body.shape->getAabb(ToBt(start), lo0, hi0);
  body.shape->getAabb(ToBt(end), lo1, hi1);
  lo0.setMin(lo1);
  hi0.setMax(hi1);
  NearestApproachingSweep callback(&body.object, motion, mask, lo0, hi0);
  Bullet& b = *bullet_;
  b.Candidates(lo0, hi0);
  const btTransform startPose = ToBt(start), endPose = ToBt(end);
  for (btCollisionObject* object : b.candidates) {
    if (callback.m_closestHitFraction == btScalar(0)) break;
    if (!callback.needsCollision(object->getBroadphaseHandle())) continue;
    if (!b.MayMeet(*object, lo0, hi0)) continue;
    btCollisionWorld::objectQuerySingle(body.shape, startPose, endPose, object, object->getCollisionShape(),
                                        object->getWorldTransform(), callback, 0);
  }
  if (!callback.found) return std::nullopt;
  return callback.hit;
}

const std::vector<Penetration>& CollisionWorld::Penetrations(BodyId self, LayerMask mask) {
  Body& body = At(self);
  penetrations_.clear();
  SolidContacts callback(&body.object, mask, penetrations_);
  Bullet& b = *bullet_;
  btVector3 lo, hi;
  body.shape->getAabb(body.object.getWorldTransform(), lo, hi);
  b.Candidates(lo, hi);
  for (btCollisionObject* object : b.candidates) {
    if (object == &body.object) continue;
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (!TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
    if (!callback.needsCollision(object->getBroadphaseHandle())) continue;
    if (!b.MayMeet(*object, lo, hi)) continue;
    b.world.contactPairTest(&body.object, object, callback);
  }
  return penetrations_;
}

// [Trigger entries]

void CollisionWorld::ForgetPairsOf(BodyId id) {
  std::erase_if(overlapping_, [id](const auto& pair) { return pair.first == id || pair.second == id; });
}

const std::vector<std::pair<BodyId, BodyId>>& CollisionWorld::TakeTriggerEntries() {
  // The broadphase keeps the pairs whose boxes meet, one of them a trigger (the filter above); a trigger
  // needs only whether the two shapes overlap, not Bullet's contact points.
  btOverlappingPairCache* cache = bullet_->broadphase.getOverlappingPairCache();
  bullet_->broadphase.calculateOverlappingPairs(&bullet_->dispatcher);

  std::vector<std::pair<BodyId, BodyId>>& now = touching_;
  now.clear();
  const btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const btBroadphasePair& pair = pairs[i];
    auto a = static_cast<BodyId>(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject)->getUserIndex());
    auto b = static_cast<BodyId>(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject)->getUserIndex());
    const BodyDesc& da = At(a).desc;
    const BodyDesc& db = At(b).desc;
    if (!ShapesOverlap(da.shape, da.pose, db.shape, db.pose)) continue;
    if (a > b) std::swap(a, b);
    now.emplace_back(a, b);
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());

  entered_.clear();
  std::set_difference(now.begin(), now.end(), overlapping_.begin(), overlapping_.end(), std::back_inserter(entered_));
  overlapping_.swap(now);
  return entered_;
}

}  // namespace engine::physics
