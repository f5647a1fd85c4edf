#pragma once
// CharacterController: the character mover. An upright capsule (it does not turn with its object) that
// moves only when told to, with collisions.
//   height      end to end, object units; below two radii it is a ball          = 2
//   radius      object units                                                    = 0.5
//   center      (Collider) object space; all three may change at any time, e.g. to slide
//   skinWidth   world units of clearance kept from what it touches              = 0.002
//   collisionMask  layers that stop it                                          = all
//
// Move(motion) moves the object by `motion` (world units) as far as solid colliders let it: it slides
// along what it meets, keeping the part of the motion along the surface. Triggers do not stop it; entering
// them is reported in the physics-step phase like any collider's. It first steps out of any solid it was
// left overlapping (an obstacle moved into it, or it grew). isGrounded() and collisionFlags() tell what
// the last Move touched. Move sees every collider where its object is at the time of the call.
//
// As a collider it is solid for rays and other movers. Disabled (or hidden) it takes part in nothing:
// Move then carries the object the full motion without collisions and reports no contact.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/capsule_mover.h"
#include "engine/physics/collider.h"

namespace engine {

class CharacterController : public Collider {
 public:
  CharacterController() = default;
  CharacterController(float radius, float height, const glm::vec3& center = glm::vec3(0.0f))
      : radius_(radius), height_(height) {
    SetCenter(center);
  }

  [[nodiscard]] float height() const { return height_; }
  void SetHeight(float height) {
    height_ = height;
    ShapeChanged();
  }
  [[nodiscard]] float radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }
  [[nodiscard]] float skinWidth() const { return skinWidth_; }
  void SetSkinWidth(float skin) { skinWidth_ = skin; }
  [[nodiscard]] physics::LayerMask collisionMask() const { return mask_; }
  void SetCollisionMask(physics::LayerMask mask) { mask_ = mask; }

  // Returns the flags of what it touched (physics::CollisionFlags bits).
  std::uint8_t Move(const glm::vec3& motion);

  [[nodiscard]] bool isGrounded() const { return (flags_ & physics::kCollidedBelow) != 0; }
  [[nodiscard]] std::uint8_t collisionFlags() const { return flags_; }

  [[nodiscard]] physics::Placement Place() const override {
    return physics::PlaceUprightCapsule(Frame(), radius_, height_);
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float skinWidth_ = 0.002f;
  physics::LayerMask mask_ = physics::kAllLayers;
  std::uint8_t flags_ = physics::kCollidedNone;
};

}  // namespace engine
