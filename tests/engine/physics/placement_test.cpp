/*
 * Checks how an object's position, rotation and scale, together with a collider's authored size,
 * become the shape and pose given to the physics world. It calls the placing functions directly,
 * with no engine or world. A table covers scaling, and single tests cover the capsule's segment,
 * uprightness and axis.
 */
#include "engine/physics/placement.h"

#include <gtest/gtest.h>

namespace engine::physics {
namespace {

// The placement is worked out while the table is being built; the test body only compares it.
struct PlacementCase {
  const char* name;
  Placement placement;
  Shape expected;
};

class PlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, ScalesTheAuthoredSize) {
  const PlacementCase& c = GetParam();
  const Shape& s = c.placement.shape;
  // Stops here on a wrong kind, as the sizes would then mean nothing. Below, every size is
  // compared for every kind, so those a kind does not use must match too.
  ASSERT_EQ(s.kind, c.expected.kind);
  EXPECT_FLOAT_EQ(s.halfExtents.x, c.expected.halfExtents.x);
  EXPECT_FLOAT_EQ(s.halfExtents.y, c.expected.halfExtents.y);
  EXPECT_FLOAT_EQ(s.halfExtents.z, c.expected.halfExtents.z);
  EXPECT_FLOAT_EQ(s.radius, c.expected.radius);
  EXPECT_FLOAT_EQ(s.halfSegment, c.expected.halfSegment);
}

ObjectFrame Scaled(glm::vec3 scale) { return {glm::vec3(0.0f), glm::quat(1, 0, 0, 0), scale}; }

// Box sizes are full widths: 1 scaled by 0.5 gives a half extent of 0.25, and a scale of -2 still
// gives +1. A capsule's height takes the scale along its axis and its radius the larger of the
// other two: 0.5 by 3 is 1.5.
INSTANTIATE_TEST_SUITE_P(
    Scales, PlacementTest,
    testing::Values(
        PlacementCase{"BoxUnit", PlaceBox(Scaled({1, 1, 1}), {2, 4, 6}), Shape::Box({1, 2, 3})},
        PlacementCase{"BoxStretched", PlaceBox(Scaled({2, 0.5f, 1}), {1, 1, 1}), Shape::Box({1, 0.25f, 0.5f})},
        PlacementCase{"BoxMirrored", PlaceBox(Scaled({-2, 1, 1}), {1, 1, 1}), Shape::Box({1, 0.5f, 0.5f})},
        PlacementCase{"SphereTakesLargestAxis", PlaceSphere(Scaled({1, 3, 2}), 0.5f), Shape::Sphere(1.5f)},
        PlacementCase{"CapsuleYRadiusFromXZ", PlaceCapsule(Scaled({2, 1, 3}), 0.5f, 4, Axis::Y),
                      Shape::Capsule(1.5f, 4)},
        PlacementCase{"CapsuleXHeightFromX", PlaceCapsule(Scaled({2, 1, 1}), 0.5f, 4, Axis::X),
                      Shape::Capsule(0.5f, 8)},
        // The runner's standing shape at a scale of 5.
        PlacementCase{"MoverStanding", PlaceUprightCapsule(Scaled({5, 5, 5}), 0.07f, 0.24f),
                      Shape::Capsule(0.35f, 1.2f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlacementOfMover, SlidingShapeHasNoSegment) {
  const Placement p = PlaceUprightCapsule(Scaled({5, 5, 5}), 0.03f, 0.0f);
  EXPECT_EQ(p.shape.kind, ShapeKind::Capsule);
  EXPECT_FLOAT_EQ(p.shape.radius, 0.15f);
  // The round ends alone take 0.3, more than the height of 0, so the segment must stop at 0 and
  // not go negative.
  EXPECT_FLOAT_EQ(p.shape.halfSegment, 0.0f);
}

TEST(PlacementOfMover, StaysUprightWhenItsObjectTurns) {
  ObjectFrame frame = Scaled({1, 1, 1});
  frame.rotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));
  // Compared exactly: the object's turn must be left out altogether.
  EXPECT_EQ(PlaceUprightCapsule(frame, 0.5f, 2).pose.rotation, glm::quat(1, 0, 0, 0));
}

TEST(PlacementOfCapsule, LiesAlongItsAxis) {
  const Placement alongX = PlaceCapsule(Scaled({1, 1, 1}), 0.5f, 4, Axis::X);
  const Placement alongZ = PlaceCapsule(Scaled({1, 1, 1}), 0.5f, 4, Axis::Z);
  // An unturned capsule lies along y, so turning the y axis by the pose shows where it points.
  const glm::vec3 x = alongX.pose.rotation * glm::vec3(0, 1, 0);
  const glm::vec3 z = alongZ.pose.rotation * glm::vec3(0, 1, 0);
  // Either sign will do, since a capsule is the same end for end.
  EXPECT_NEAR(std::abs(x.x), 1.0f, 1e-6f);
  EXPECT_NEAR(std::abs(z.z), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace engine::physics
