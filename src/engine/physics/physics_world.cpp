#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddPhaseHook(Phase::PhysicsStep, [this] { Step(); });
  // As the collision world: colliders first shown in the middle of play take part without the heap.
  takingPart_.reserve(physics::CollisionWorld::kPreparedBodies);
  moved_.reserve(physics::CollisionWorld::kPreparedBodies);
  contacts_.reserve(physics::CollisionWorld::kPreparedPairs);
  targets_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
  engine_.RemovePhaseHook(hook_);
  // Colliders outliving the world (not expected: services go after every object) must not call back.
  for (Entry& e : takingPart_) {
    e.collider->transform().RemoveWatcher(*e.collider);
    e.collider->world_ = nullptr;
  }
}

void PhysicsWorld::Register(Collider& c) {
  // Whether the body is now where its object is, with its shape and layer: then the sync below has
  // nothing to do but note the stamps it was placed at.
  bool placed = true;
  const physics::Placement p = c.Place();
  if (!c.world_) {
    c.body_ = world_.Add({p.shape, p.pose, c.trigger_, c.gameObject().layer(), &c});
    c.world_ = this;
  } else {
    // Where its object is now, as the sync below would move it, unless its size or layer changed
    // meanwhile (the sync makes those anew where it left): a pooled object comes back far from there.
    if (p.shape == world_.ShapeOf(c.body_) && world_.LayerOf(c.body_) == std::clamp(c.gameObject().layer(), 0, 31)) {
      world_.Rejoin(c.body_, p.pose);
    } else {
      world_.SetActive(c.body_, true);
      placed = false;
    }
  }
  if (!c.takingPart_) {
    c.slot_ = takingPart_.size();
    takingPart_.push_back({&c, &c.transform(), &c.gameObject(), kNeverPlaced, 0, false, false, -1});
    c.takingPart_ = true;
    c.transform().AddWatcher(c);
  }
  Entry& entry = takingPart_[c.slot_];
  if (placed) {
    // Placing read the transform, so its stamps are those of the pose just given.
    entry.stamp = entry.transform->worldStamp();
    entry.turnStamp = entry.transform->turnStamp();
    entry.placed = true;
  }
  Sync(entry);
}

void PhysicsWorld::Withdraw(Collider& c) {
  if (c.takingPart_) {
    c.transform().RemoveWatcher(c);
    if (takingPart_[c.slot_].queued) std::erase(moved_, &c);
    if (c.slot_ + 1 != takingPart_.size()) {
      takingPart_[c.slot_] = std::move(takingPart_.back());
      takingPart_[c.slot_].collider->slot_ = c.slot_;
    }
    takingPart_.pop_back();
    c.takingPart_ = false;
  }
  if (c.world_) world_.SetActive(c.body_, false);
}

void PhysicsWorld::Unregister(Collider& c) {
  Withdraw(c);
  if (!c.world_) return;
  world_.Remove(c.body_);
  c.body_ = physics::kNoBody;
  c.world_ = nullptr;
}

void PhysicsWorld::Reshape(Collider& c) {
  if (!c.takingPart_) return;
  takingPart_[c.slot_].placed = false;
  Moved(c);
}

void PhysicsWorld::Moved(Collider& c) {
  if (!c.takingPart_) return;
  Entry& entry = takingPart_[c.slot_];
  if (entry.queued) return;
  entry.queued = true;
  moved_.push_back(&c);
}

// Reads the collider itself only when something changed. A collider whose chain only moved since it
// was last placed (the same turn stamp, no new size) has the same shape and turn as then, to the bit:
// only its centre is carried to where its object is now.
void PhysicsWorld::Sync(Entry& entry) {
  if (const std::uint64_t stamp = entry.transform->worldStamp(); stamp != entry.stamp || !entry.placed) {
    entry.stamp = stamp;
    Collider& c = *entry.collider;
    if (const std::uint64_t turn = entry.transform->turnStamp(); entry.placed && turn == entry.turnStamp) {
      world_.MoveTo(c.body_, entry.transform->TransformPoint(c.center()));
    } else {
      const physics::Placement p = c.Place();
      world_.SetShape(c.body_, p.shape);
      world_.SetPose(c.body_, p.pose);
      entry.placed = true;
      entry.turnStamp = turn;
    }
  }
  if (const int layer = entry.object->layer(); layer != entry.layer) {
    entry.layer = layer;
    world_.SetLayer(entry.collider->body_, layer);
  }
}

void PhysicsWorld::SyncTransforms() {
  // Placing reads transforms and never changes one, so the list does not grow while it is walked.
  for (Collider* c : moved_) {
    Entry& entry = takingPart_[c->slot_];
    entry.queued = false;
    Sync(entry);
  }
  moved_.clear();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, physics::LayerMask mask) {
  SyncTransforms();
  const auto hit = world_.RayCast(origin, direction, maxDistance, mask);
  if (!hit) return std::nullopt;
  auto* collider = static_cast<Collider*>(world_.Owner(hit->body));
  RaycastHit out;
  out.collider = collider;
  out.gameObject = &collider->gameObject();
  out.point = hit->point;
  out.normal = hit->normal;
  out.distance = hit->distance;
  return out;
}

bool PhysicsWorld::RayHits(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           physics::LayerMask mask) {
  SyncTransforms();
  return world_.RayHits(origin, direction, maxDistance, mask);
}

void PhysicsWorld::Step() {
  SyncTransforms();
  const auto& entries = world_.TakeTriggerEntries();
  if (entries.empty()) return;

  // Callbacks may hide or destroy objects, so hold safe references before the first one runs. The
  // lists are the world's own: a step with contacts allocates nothing once they have grown. A callback
  // that causes a nested step (none does today) gets lists of its own.
  std::vector<Contact> local;
  std::vector<Contact>& contacts = delivering_ ? local : contacts_;
  contacts.clear();
  for (const auto& [a, b] : entries) {
    auto* ca = static_cast<Collider*>(world_.Owner(a));
    auto* cb = static_cast<Collider*>(world_.Owner(b));
    if (ca->isTrigger() && !cb->isTrigger()) std::swap(ca, cb);
    contacts.push_back({&ca->gameObject(), &cb->gameObject()});
  }
  const bool outer = !delivering_;
  delivering_ = true;
  for (size_t i = 0; i < contacts.size(); ++i) {
    const Contact& contact = contacts[i];
    if (contact.first && contact.second) Deliver(*contact.first, *contact.second);
    if (contact.first && contact.second) Deliver(*contact.second, *contact.first);
  }
  if (outer) {
    delivering_ = false;
    contacts.clear();
  }
}

void PhysicsWorld::Deliver(GameObject& to, GameObject& other) {
  if (!to.activeInHierarchy()) return;
  // Targets are taken before the first call (a callback may add or remove behaviours); they go on a
  // shared stack so that nested deliveries keep theirs.
  const size_t base = targets_.size();
  to.ForEachComponent<Behaviour>([this](Behaviour& b) { targets_.emplace_back(b); });
  for (size_t i = base; i < targets_.size(); ++i) {
    Behaviour* b = targets_[i].get();
    if (b != nullptr && b->isActiveAndEnabled()) b->OnTriggerEnter(other);
  }
  targets_.resize(base);
}

}  // namespace engine
