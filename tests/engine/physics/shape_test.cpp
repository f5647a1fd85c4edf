/*
 * Checks ContainsLocalPoint on points just inside and just outside a box, a sphere and a capsule,
 * one table row per test. Points are in the shape's own space, centred on it, so no pose is
 * involved.
 */
#include "engine/physics/shape.h"

#include <gtest/gtest.h>

namespace engine::physics {
namespace {

// The surface belongs to the solid: BoxFace lies exactly on x = 1 and counts as inside.
struct ContainsCase {
  const char* name;
  Shape shape;
  glm::vec3 point;
  bool inside;
};

class ContainsLocalPointTest : public testing::TestWithParam<ContainsCase> {};

TEST_P(ContainsLocalPointTest, MatchesTheSolid) {
  const ContainsCase& c = GetParam();
  EXPECT_EQ(ContainsLocalPoint(c.shape, c.point), c.inside);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ContainsLocalPointTest,
    testing::Values(
        ContainsCase{"BoxCentre", Shape::Box({1, 2, 3}), {0, 0, 0}, true},
        ContainsCase{"BoxFace", Shape::Box({1, 2, 3}), {1, 0, 0}, true},
        ContainsCase{"BoxJustOutsideY", Shape::Box({1, 2, 3}), {0, 2.01f, 0}, false},
        ContainsCase{"BoxCornerOutside", Shape::Box({1, 1, 1}), {1.01f, 1, 1}, false},
        ContainsCase{"SphereInside", Shape::Sphere(1), {0.6f, 0.6f, 0.5f}, true},
        ContainsCase{"SphereBoxCorner", Shape::Sphere(1), {0.6f, 0.6f, 0.6f}, false},
        // Height 2 with radius 0.5: the straight part runs from y = -0.5 to 0.5.
        ContainsCase{"CapsuleTopCap", Shape::Capsule(0.5f, 2), {0, 0.99f, 0}, true},
        ContainsCase{"CapsuleAboveTop", Shape::Capsule(0.5f, 2), {0, 1.01f, 0}, false},
        ContainsCase{"CapsuleSideOfSegment", Shape::Capsule(0.5f, 2), {0.49f, 0.5f, 0}, true},
        ContainsCase{"CapsuleCapShoulder", Shape::Capsule(0.5f, 2), {0.45f, 0.9f, 0}, false},
        // Shorter than its two caps: a sphere.
        ContainsCase{"FlatCapsuleIsSphere", Shape::Capsule(0.5f, 0), {0, 0.49f, 0}, true},
        ContainsCase{"FlatCapsuleNoSegment", Shape::Capsule(0.5f, 0), {0, 0.51f, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::physics
