/*
 * Moves a body in two stages that share one running position: it is pushed out of the solids it
 * overlaps, then swept and slid along what it hits. The sweeps take their start as an argument, so
 * the stored pose is written only by the push-out and once at the end. Contact flags from both
 * stages are combined.
 */
#include "engine/physics/capsule_mover.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine::physics {
namespace {

std::uint8_t FlagFor(glm::vec3 normal, float minGroundNormalY) {
  if (normal.y >= minGroundNormalY) return kCollidedBelow;
  if (normal.y <= -minGroundNormalY) return kCollidedAbove;
  return kCollidedSides;
}

// A few passes: pushing out of one solid may push into another.
std::uint8_t StepOut(CollisionWorld& world, BodyId body, glm::vec3& position, const MoveSettings& s) {
  std::uint8_t flags = kCollidedNone;
  for (int pass = 0; pass < 3; ++pass) {
    const std::vector<Penetration>& penetrations = world.Penetrations(body, s.mask);
    if (penetrations.empty()) break;
    glm::vec3 push(0.0f);
    for (const Penetration& p : penetrations) {
      // Along each direction only the deepest push is needed; summing would double-count a box's
      // several contact points.
      const float already = glm::dot(push, p.normal);
      const float need = p.depth + s.skinWidth;
      // Two contacts with the same normal needing 0.012 and 0.022 push 0.012, then only the
      // missing 0.01.
      if (already < need) push += p.normal * (need - already);
      flags |= FlagFor(p.normal, s.minGroundNormalY);
    }
    position += push;
    // The next pass measures overlap at the body's stored pose, so the push must be written back
    // first.
    Pose pose = world.PoseOf(body);
    pose.position = position;
    world.SetPose(body, pose);
  }
  return flags;
}

}  // namespace

MoveResult MoveBody(CollisionWorld& world, BodyId body, glm::vec3 displacement, const MoveSettings& s) {
  const glm::vec3 start = world.PoseOf(body).position;
  glm::vec3 position = start;
  MoveResult result;
  result.flags = StepOut(world, body, position, s);

  glm::vec3 remaining = displacement;
  for (int slide = 0; slide < s.maxSlides; ++slide) {
    const float length = glm::length(remaining);
    if (length <= 1e-7f) break;
    const auto hit = world.Sweep(body, position, position + remaining, s.mask);
    if (!hit) {
      position += remaining;
      break;
    }
    const glm::vec3 dir = remaining / length;
    // A hit at fraction 0.5 of length 1 gives 0.498 of travel; the clamp stops a hit nearer than
    // the skin from moving the body backwards.
    const float travel = std::max(0.0f, hit->fraction * length - s.skinWidth);
    position += dir * travel;
    result.flags |= FlagFor(hit->normal, s.minGroundNormalY);
    remaining -= dir * travel;
    // Keep only the part of the motion along the surface.
    const float into = glm::dot(remaining, hit->normal);
    // Motion (1, -1, 0) on a floor with normal (0, 1, 0) has into = -1 and becomes (1, 0, 0).
    if (into < 0.0f) remaining -= hit->normal * into;
  }

  Pose pose = world.PoseOf(body);
  pose.position = position;
  world.SetPose(body, pose);
  result.moved = position - start;
  return result;
}

}  // namespace engine::physics
