#pragma once
// Collider: the solid (or trigger volume) of a scene object, kept in its engine's PhysicsWorld.
//
// A collider takes part in ray casts, in stopping character movers and in trigger contacts while it is
// enabled and its object is shown; otherwise it is as if it did not exist. It follows its object's world
// position, rotation and scale: wherever game code has put the object, queries see it there (the world
// catches up before every query; see PhysicsWorld).
//   centre     a point of the object's own space; the shape is centred on it   = (0, 0, 0)
//   isTrigger  a trigger is never hit by rays and stops nothing; entering it is reported to the
//              behaviours of both objects through Behaviour::OnTriggerEnter       = false
// Its layer is its object's layer (GameObject::layer), read at every query.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/placement.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component, private TransformWatcher {
 public:
  ~Collider() override;

  [[nodiscard]] const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  [[nodiscard]] bool isTrigger() const { return trigger_; }
  void SetIsTrigger(bool trigger);

  // The world-space solid for the object's current transform.
  [[nodiscard]] virtual physics::Placement Place() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Collider() = default;
  // Subclasses call this when a size changes, so the next query rebuilds the solid.
  void ShapeChanged();
  // The object's world frame. Its rotation and scale are Transform::rotation() and lossyScale() to the
  // bit; they are kept with the transform's turn stamp and made again only when it changes (a track part
  // whose row only slides keeps them).
  [[nodiscard]] physics::ObjectFrame Frame() const;
  [[nodiscard]] physics::BodyId body() const { return body_; }
  [[nodiscard]] PhysicsWorld* world() const { return world_; }

 private:
  friend class PhysicsWorld;
  void TransformChanged() override;  // taking part: the world puts it in place at the next query
  // The object's world turn and scale as last made, and the turn stamp they were made at.
  struct KeptTurn {
    std::uint64_t stamp = 0;
    bool made = false;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };
  PhysicsWorld* world_ = nullptr;  // set while the collider has a body
  physics::BodyId body_ = physics::kNoBody;
  std::size_t slot_ = 0;  // index in the world's list of taking-part colliders
  bool takingPart_ = false;
  glm::vec3 center_{0.0f};
  bool trigger_ = false;
  mutable KeptTurn kept_;
};

}  // namespace engine
