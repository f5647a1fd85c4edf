/*
 * Casts rays into a CollisionWorld and compares each hit with a distance worked out by hand. The
 * two parameterised suites build a fresh world holding one body per case and cast one ray at it;
 * the fixture tests share a world member, fill it with one or more bodies and sometimes change a
 * body between casts. Together they pin down the rules of a cast: the nearest solid body wins,
 * triggers and bodies the ray starts inside are passed over, and lengths are in world units
 * however long the direction vector is.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collision_world.h"

namespace engine::physics {
namespace {

// For flat faces. The near-miss box cases mostly sit 0.01 from their limit, ten times this, so
// rounding does not decide whether they hit.
constexpr float kTolerance = 1e-3f;
// Bullet finds hits on curved surfaces iteratively; a few millimetres are within its convergence.
constexpr float kRoundTolerance = 5e-3f;

// The runner's lane check: from 1.1 above its feet, 3.5 units sideways.
constexpr glm::vec3 kProbeOrigin{0.0f, 1.1f, 0.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

struct RayCase {
  // Becomes the last part of the test's name, so it must be unique within its suite and hold only
  // characters gtest accepts there.
  const char* name;
  glm::vec3 boxCentre;
  // Half sizes: {0.5, 1, 0.5} is a box 1 wide, 2 tall and 1 deep.
  glm::vec3 boxHalf;
  bool trigger;
  glm::vec3 origin;
  glm::vec3 direction;
  // Reach in world units, not a multiple of direction.
  float length;
  bool hits;
  float distance;  // when it hits
};

class RayAgainstBoxTest : public testing::TestWithParam<RayCase> {};

// Runs one row of the table: a single box, a single ray, then either no hit or the right body,
// distance and point.
TEST_P(RayAgainstBoxTest, HitsWhereTheBoxIs) {
  const RayCase& c = GetParam();
  CollisionWorld world;
  const BodyId box = world.Add({.shape = Shape::Box(c.boxHalf), .pose = {c.boxCentre}, .trigger = c.trigger});

  const auto hit = world.RayCast(c.origin, c.direction, c.length);

  // Stops the test on a mismatch, so the lines below dereference hit only when it holds a value.
  ASSERT_EQ(hit.has_value(), c.hits);
  if (!c.hits) return;
  EXPECT_EQ(hit->body, box);
  EXPECT_NEAR(hit->distance, c.distance, kTolerance);
  // The direction is normalised first because the distance is in world units: for {10, 0, 0} and
  // 4.5 the point is at x = 4.5, not 45.
  const glm::vec3 expectedPoint = c.origin + glm::normalize(c.direction) * c.distance;
  EXPECT_NEAR(hit->point.x, expectedPoint.x, kTolerance);
  EXPECT_NEAR(hit->point.y, expectedPoint.y, kTolerance);
  EXPECT_NEAR(hit->point.z, expectedPoint.z, kTolerance);
}

// An obstacle box 1 wide, 2 tall, standing on y = 0; its near side is at x = near.
constexpr RayCase Obstacle(const char* name, float nearSide, bool hits, float distance = 0.0f) {
  // A near side at 3 puts the centre at 3.5, so the box spans x from 3 to 4. The probe runs at y =
  // 1.1 and z = 0, well inside its height and depth, so only nearSide decides the outcome.
  return {name, {nearSide + 0.5f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.5f}, false, kProbeOrigin, kRight, 3.5f, hits, distance};
}

// The probe ends at x = 3.5, which the near sides bracket: 3.49 is hit and 3.51 is not.
INSTANTIATE_TEST_SUITE_P(
    LaneProbe, RayAgainstBoxTest,
    testing::Values(Obstacle("NearSideAt3Blocks", 3.0f, true, 3.0f),
                    Obstacle("NearSideAt4IsFree", 4.0f, false),
                    Obstacle("NearSideJustInsideReach", 3.49f, true, 3.49f),
                    Obstacle("NearSideJustOutOfReach", 3.51f, false),
                    Obstacle("NearSideAt1", 1.0f, true, 1.0f)),
    [](const auto& info) { return std::string(info.param.name); });

// Worked numbers: the PastCorner ray is at z = 2.55 when x reaches 1.5, just beyond the square,
// while ClipsCorner is at 2.45 there and enters after 1.5 * sqrt(2). TooShort stops at 4.4 before
// a face at 4.5. The ground's top is y = 0, so a ray of 1.2 reaches it from 1 but ends 0.1 above
// it from 1.3.
INSTANTIATE_TEST_SUITE_P(
    Geometry, RayAgainstBoxTest,
    testing::Values(
        // The box around the origin: the ray starts inside and does not see it.
        RayCase{"FromInside", {0, 1, 0}, {0.5f, 1, 0.5f}, false, kProbeOrigin, kRight, 3.5f, false, 0},
        RayCase{"FromInsideLongRay", {0, 1, 0}, {2, 2, 2}, false, kProbeOrigin, kRight, 10, false, 0},
        // Passing just inside and just outside the box's top edge (top at y = 2).
        RayCase{"JustBelowTopEdge", {3.5f, 1, 0}, {0.5f, 1, 0.5f}, false, {0, 1.99f, 0}, kRight, 5, true, 3},
        RayCase{"JustAboveTopEdge", {3.5f, 1, 0}, {0.5f, 1, 0.5f}, false, {0, 2.01f, 0}, kRight, 5, false, 0},
        // A ray beside a side face, parallel to it.
        RayCase{"AlongSideFaceOutside", {0, 1, 3}, {0.5f, 1, 1}, false, {0.51f, 1, 0}, {0, 0, 1}, 10, false, 0},
        RayCase{"AlongSideFaceInside", {0, 1, 3}, {0.5f, 1, 1}, false, {0.49f, 1, 0}, {0, 0, 1}, 10, true, 2},
        // Diagonal past a corner.
        // The square spans x and z from 1.5 to 2.5: lines z = x + c cross it for c in [-1, 1].
        RayCase{"PastCorner", {2, 0, 2}, {0.5f, 0.5f, 0.5f}, false, {0, 0, 1.05f}, {1, 0, 1}, 10, false, 0},
        RayCase{"ClipsCorner", {2, 0, 2}, {0.5f, 0.5f, 0.5f}, false, {0, 0, 0.95f}, {1, 0, 1}, 10, true,
                1.5f * 1.41421356f},
        // Not normalised direction: length is still in world units.
        RayCase{"UnnormalisedDirection", {5, 0, 0}, {0.5f, 0.5f, 0.5f}, false, {0, 0, 0}, {10, 0, 0}, 5, true, 4.5f},
        RayCase{"TooShort", {5, 0, 0}, {0.5f, 0.5f, 0.5f}, false, {0, 0, 0}, {1, 0, 0}, 4.4f, false, 0},
        RayCase{"Behind", {-5, 0, 0}, {0.5f, 0.5f, 0.5f}, false, {0, 0, 0}, {1, 0, 0}, 10, false, 0},
        RayCase{"GroundBelowFeet", {0, -0.5f, 0}, {5, 0.5f, 5}, false, {0, 1, 0}, {0, -1, 0}, 1.2f, true, 1},
        RayCase{"GroundTooFarBelow", {0, -0.5f, 0}, {5, 0.5f, 5}, false, {0, 1.3f, 0}, {0, -1, 0}, 1.2f, false, 0},
        RayCase{"TriggerIsNeverHit", {3.5f, 1, 0}, {0.5f, 1, 0.5f}, true, kProbeOrigin, kRight, 3.5f, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// gtest makes a new fixture object for each test, so the world starts empty every time.
class RayCastTest : public testing::Test {
 protected:
  CollisionWorld world;
};

// The nearest box is added between the two farther ones, so returning the first or the last body
// added would fail. Its near face is at 3 - 0.5 = 2.5.
TEST_F(RayCastTest, ReturnsTheNearestOfSeveral) {
  world.Add({.shape = Shape::Box({0.5f, 0.5f, 0.5f}), .pose = {{6, 0, 0}}});
  const BodyId near = world.Add({.shape = Shape::Box({0.5f, 0.5f, 0.5f}), .pose = {{3, 0, 0}}});
  world.Add({.shape = Shape::Box({0.5f, 0.5f, 0.5f}), .pose = {{9, 0, 0}}});

  const auto hit = world.RayCast({0, 0, 0}, kRight, 20);

  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, near);
  EXPECT_NEAR(hit->distance, 2.5f, kTolerance);
}

// The trigger spans x from 1.5 to 2.5, squarely in front of the solid box; it must neither be
// reported nor end the ray.
TEST_F(RayCastTest, PassesThroughATriggerToTheSolidBehind) {
  world.Add({.shape = Shape::Box({0.5f, 0.5f, 0.5f}), .pose = {{2, 0, 0}}, .trigger = true});
  const BodyId solid = world.Add({.shape = Shape::Box({0.5f, 0.5f, 0.5f}), .pose = {{5, 0, 0}}});

  const auto hit = world.RayCast({0, 0, 0}, kRight, 20);

  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, solid);
}

// The ray starts on the capsule's axis, as a character probing from its own body does. The capsule
// must not count as a hit at distance 0, nor hide the wall, whose near face is at z = 3 - 0.5 =
// 2.5.
TEST_F(RayCastTest, FromInsideOneBodyHitsTheNextOne) {
  world.Add({.shape = Shape::Capsule(0.5f, 2), .pose = {{0, 1, 0}}});  // the caster's own capsule
  const BodyId wall = world.Add({.shape = Shape::Box({2, 2, 0.5f}), .pose = {{0, 1, 3}}});

  const auto hit = world.RayCast({0, 1.1f, 0}, {0, 0, 1}, 5);

  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, wall);
  EXPECT_NEAR(hit->distance, 2.5f, kTolerance);
}

// The box on layer 8 stands in front of the one on the default layer. Without a mask it wins; with
// LayerBit(0) the ray must pass through it to the box behind, rather than find the nearest body
// first and then reject it.
TEST_F(RayCastTest, LayerMaskSelectsBodies) {
  const BodyId onDefault = world.Add({.shape = Shape::Box({0.5f, 0.5f, 0.5f}), .pose = {{5, 0, 0}}});
  const BodyId onLayer8 = world.Add({.shape = Shape::Box({0.5f, 0.5f, 0.5f}), .pose = {{3, 0, 0}}, .layer = 8});

  const auto all = world.RayCast({0, 0, 0}, kRight, 20);
  const auto defaultOnly = world.RayCast({0, 0, 0}, kRight, 20, LayerBit(0));
  const auto layer8Only = world.RayCast({0, 0, 0}, kRight, 20, LayerBit(8));
  // No body is on layer 3, so this cast finds nothing.
  const auto neither = world.RayCast({0, 0, 0}, kRight, 20, LayerBit(3));

  ASSERT_TRUE(all && defaultOnly && layer8Only);
  EXPECT_EQ(all->body, onLayer8);
  EXPECT_EQ(defaultOnly->body, onDefault);
  EXPECT_EQ(layer8Only->body, onLayer8);
  EXPECT_FALSE(neither);
}

// One body is moved and then switched off and on. The old place must be empty after the move, and
// the body must come back at its last pose without another SetPose.
TEST_F(RayCastTest, FollowsPoseAndActivity) {
  const BodyId box = world.Add({.shape = Shape::Box({0.5f, 0.5f, 0.5f}), .pose = {{3, 0, 0}}});
  world.SetPose(box, {{0, 0, 3}});
  EXPECT_FALSE(world.RayCast({0, 0, 0}, kRight, 10));
  // The box now lies along z, so this cast also shows that the miss above came from the move and
  // not from a lost body.
  ASSERT_TRUE(world.RayCast({0, 0, 0}, {0, 0, 1}, 10));

  world.SetActive(box, false);
  EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 1}, 10));
  world.SetActive(box, true);
  EXPECT_TRUE(world.RayCast({0, 0, 0}, {0, 0, 1}, 10));
}

TEST_F(RayCastTest, SeesARotatedBox) {
  // A 2 x 2 square turned by 45 degrees about y: its corner points at the ray, sqrt(2) from the centre.
  const glm::quat turn = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
  world.Add({.shape = Shape::Box({1, 1, 1}), .pose = {{5, 0, 0}, turn}});

  const auto hit = world.RayCast({0, 0, 0}, kRight, 10);

  ASSERT_TRUE(hit);
  // About 3.586; had the rotation been ignored, the flat face would answer 4.
  EXPECT_NEAR(hit->distance, 5.0f - 1.41421356f, kTolerance);
}

struct ShapeCase {
  const char* name;
  Shape shape;
  glm::vec3 origin;
  // Distance from origin to the surface along +x, the direction used for each of these cases.
  float distance;
};

class RayAgainstRoundShapeTest : public testing::TestWithParam<ShapeCase> {};

// The shape sits unrotated at the world origin, so a surface point at x = -s is 5 - s from a ray
// starting at x = -5.
TEST_P(RayAgainstRoundShapeTest, HitsTheSurface) {
  const ShapeCase& c = GetParam();
  CollisionWorld world;
  world.Add({.shape = c.shape, .pose = {{0, 0, 0}}});

  const auto hit = world.RayCast(c.origin, {1, 0, 0}, 20);

  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, c.distance, kRoundTolerance);
}

// The sphere hit off centre follows from sqrt(1 - 0.6 * 0.6) = 0.8, giving 5 - 0.8 = 4.2. The
// capsule's height of 3 includes its caps, so its straight part runs from y = -1 to 1: at 0.9 the
// ray meets the side at 5 - 0.5 = 4.5, and at 1.3 it is 0.3 up the cap, where sqrt(0.25 - 0.09) =
// 0.4 gives 4.6.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RayAgainstRoundShapeTest,
    testing::Values(ShapeCase{"SphereCentreLine", Shape::Sphere(1), {-5, 0, 0}, 4},
                    // Off the centre line by 0.6: the surface is 0.8 before the centre plane.
                    ShapeCase{"SphereOffCentre", Shape::Sphere(1), {-5, 0.6f, 0}, 4.2f},
                    ShapeCase{"CapsuleSegment", Shape::Capsule(0.5f, 3), {-5, 0.9f, 0}, 4.5f},
                    ShapeCase{"CapsuleCap", Shape::Capsule(0.5f, 3), {-5, 1.3f, 0}, 4.6f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::physics
