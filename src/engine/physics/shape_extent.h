#pragma once
// A shape's box along the world axes depends on its rotation, not on where it is: Bullet makes it as the
// position minus and plus a half size found from the shape and the rotation's matrix. A body that only
// moves (the track's sets, every frame) keeps that half size and makes its box with two subtractions,
// to the bit the box Bullet's getAabb makes (tests/engine/physics/shape_extent_test.cpp holds it to
// that for the shapes the world makes).

#include <btBulletCollisionCommon.h>

namespace engine::physics {

// The half size of `shape`'s box at the rotation `basis`.
[[nodiscard]] inline btVector3 BoxHalfSize(const btCollisionShape& shape, const btMatrix3x3& basis) {
  btVector3 lo, hi;
  shape.getAabb(btTransform(basis, btVector3(0, 0, 0)), lo, hi);
  return hi;  // 0 plus the half size, so the half size itself
}

// The box at `position` from a half size of BoxHalfSize.
inline void BoxAt(const btVector3& position, const btVector3& halfSize, btVector3& lo, btVector3& hi) {
  lo = position - halfSize;
  hi = position + halfSize;
}

}  // namespace engine::physics
