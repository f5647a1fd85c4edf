#include "engine/physics/shape_overlap.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace engine::physics {

namespace {

// Spheres and capsules are a point or a segment grown by a radius.
struct Core {
  glm::vec3 from;
  glm::vec3 to;
  float radius;
};

Core CoreOf(const Shape& s, const Pose& pose) {
  const glm::vec3 axis = pose.rotation * glm::vec3(0.0f, s.kind == ShapeKind::Capsule ? s.halfSegment : 0.0f, 0.0f);
  return {pose.position - axis, pose.position + axis, s.radius};
}

// Squared distance between two segments (Ericson, Real-Time Collision Detection, 5.1.9).
float SegmentSegmentDistance2(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
  constexpr float kTiny = 1e-12f;
  const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= kTiny && e <= kTiny) {
    // both points
  } else if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2), denom = a * e - b * b;
      s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const glm::vec3 gap = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(gap, gap);
}

float PointBoxDistance2(const glm::vec3& p, const glm::vec3& half) {
  const glm::vec3 outside = glm::max(glm::abs(p) - half, glm::vec3(0.0f));
  return glm::dot(outside, outside);
}

// Whether the whole segment lies beyond the box grown by the radius on one axis, with room to spare for
// the rounding of any point the search below computes on it (a few units in the last place of its
// coordinates): then no such point comes within reach, and the search would answer no. The runner's
// capsule passes most trigger boxes so, beside them or above.
bool PlainlyClear(const glm::vec3& from, const glm::vec3& to, const glm::vec3& half, float radius) {
  if (!(radius >= 0.0f) || !std::isfinite(radius)) return false;
  for (int axis = 0; axis < 3; ++axis) {
    const float lo = std::min(from[axis], to[axis]), hi = std::max(from[axis], to[axis]);
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(half[axis])) return false;
    const float room = half[axis] + radius + 1e-3f + 1e-5f * std::max(std::abs(lo), std::abs(hi));
    if (lo > room || hi < -room) return true;
  }
  return false;
}

// A segment (in the box's own frame) against a box centred at the origin.
bool SegmentNearBox(const glm::vec3& from, const glm::vec3& to, const glm::vec3& half, float radius, bool quick) {
  const float reach2 = radius * radius;
  if (PointBoxDistance2(from, half) <= reach2 || PointBoxDistance2(to, half) <= reach2) return true;
  if (quick && PlainlyClear(from, to, half, radius)) return false;
  // The distance from a point moving along the segment to a convex solid is convex in the parameter:
  // a golden-section search finds its least value (to far below a millimetre on the game's sizes).
  constexpr float kGolden = 0.6180339887f;
  float lo = 0.0f, hi = 1.0f;
  float m1 = hi - kGolden * (hi - lo), m2 = lo + kGolden * (hi - lo);
  float f1 = PointBoxDistance2(from + (to - from) * m1, half);
  float f2 = PointBoxDistance2(from + (to - from) * m2, half);
  for (int i = 0; i < 40; ++i) {
    if (f1 <= reach2 || f2 <= reach2) return true;
    if (f1 < f2) {
      hi = m2;
      m2 = m1;
      f2 = f1;
      m1 = hi - kGolden * (hi - lo);
      f1 = PointBoxDistance2(from + (to - from) * m1, half);
    } else {
      lo = m1;
      m1 = m2;
      f1 = f2;
      m2 = lo + kGolden * (hi - lo);
      f2 = PointBoxDistance2(from + (to - from) * m2, half);
    }
  }
  return std::min(f1, f2) <= reach2;
}

bool BoxCoreOverlap(const Shape& box, const Pose& pose, const Core& core, bool quick) {
  const glm::quat toLocal = glm::inverse(pose.rotation);
  return SegmentNearBox(toLocal * (core.from - pose.position), toLocal * (core.to - pose.position), box.halfExtents,
                        core.radius, quick);
}

// Separating axes of two oriented boxes (Gottschalk's 15 axes). Most pairs a trigger is in overlap, so
// all 15 are usually tried: plain arrays with fixed indices keep that to straight-line arithmetic.
bool BoxesOverlap(const Shape& a, const Pose& pa, const Shape& b, const Pose& pb) {
  constexpr float kParallel = 1e-6f;
  constexpr int kNext[3] = {1, 2, 0}, kAfter[3] = {2, 0, 1};
  const glm::mat3 ra = glm::mat3_cast(pa.rotation), rb = glm::mat3_cast(pb.rotation);
  float r[3][3], absR[3][3];  // [j][i]: b's axis j along a's axis i
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[j][i] = glm::dot(ra[i], rb[j]);
      absR[j][i] = std::abs(r[j][i]) + kParallel;
    }
  const glm::vec3 d = pb.position - pa.position;
  const float t[3] = {glm::dot(d, ra[0]), glm::dot(d, ra[1]), glm::dot(d, ra[2])};
  const float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
  const float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
  for (int i = 0; i < 3; ++i) {
    const float rb_ = eb[0] * absR[0][i] + eb[1] * absR[1][i] + eb[2] * absR[2][i];
    if (std::abs(t[i]) > ea[i] + rb_) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra_ = ea[0] * absR[j][0] + ea[1] * absR[j][1] + ea[2] * absR[j][2];
    const float tj = t[0] * r[j][0] + t[1] * r[j][1] + t[2] * r[j][2];
    if (std::abs(tj) > ra_ + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = kNext[i], i2 = kAfter[i];
    for (int j = 0; j < 3; ++j) {
      const int j1 = kNext[j], j2 = kAfter[j];
      const float ra_ = ea[i1] * absR[j][i2] + ea[i2] * absR[j][i1];
      const float rb_ = eb[j1] * absR[j2][i] + eb[j2] * absR[j1][i];
      const float tl = t[i2] * r[j][i1] - t[i1] * r[j][i2];
      if (std::abs(tl) > ra_ + rb_) return false;
    }
  }
  return true;
}

bool Overlap(const Shape& a, const Pose& poseA, const Shape& b, const Pose& poseB, bool quick) {
  const bool boxA = a.kind == ShapeKind::Box, boxB = b.kind == ShapeKind::Box;
  if (boxA && boxB) return BoxesOverlap(a, poseA, b, poseB);
  if (boxA) return BoxCoreOverlap(a, poseA, CoreOf(b, poseB), quick);
  if (boxB) return BoxCoreOverlap(b, poseB, CoreOf(a, poseA), quick);
  const Core ca = CoreOf(a, poseA), cb = CoreOf(b, poseB);
  const float reach = ca.radius + cb.radius;
  return SegmentSegmentDistance2(ca.from, ca.to, cb.from, cb.to) <= reach * reach;
}

}  // namespace

bool ShapesOverlap(const Shape& a, const Pose& poseA, const Shape& b, const Pose& poseB) {
  return Overlap(a, poseA, b, poseB, true);
}

bool ShapesOverlapSearchedThrough(const Shape& a, const Pose& poseA, const Shape& b, const Pose& poseB) {
  return Overlap(a, poseA, b, poseB, false);
}

}  // namespace engine::physics
