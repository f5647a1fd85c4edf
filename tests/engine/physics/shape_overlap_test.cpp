// The trigger test of two shapes against Bullet's own contact solver, which trigger contacts used to
// run: the same answer for every pairing of box, sphere and capsule, in any rotation, wherever the two
// are clearly apart or clearly overlapping. Exact cases on the edges besides.

#include "engine/physics/shape_overlap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics {
namespace {

std::unique_ptr<btConvexShape> BulletShape(const Shape& s) {
  switch (s.kind) {
    case ShapeKind::Box: {
      auto box = std::make_unique<btBoxShape>(btVector3(s.halfExtents.x, s.halfExtents.y, s.halfExtents.z));
      box->setMargin(std::min(0.04f, 0.25f * std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z})));
      return box;
    }
    case ShapeKind::Sphere: return std::make_unique<btSphereShape>(s.radius);
    case ShapeKind::Capsule: return std::make_unique<btCapsuleShape>(s.radius, 2.0f * s.halfSegment);
  }
  return nullptr;
}

btTransform BulletPose(const Pose& p) {
  return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w),
                     btVector3(p.position.x, p.position.y, p.position.z));
}

struct Nearest final : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    distance = std::min(distance, cp.getDistance());
    return 0;
  }
  float distance = std::numeric_limits<float>::max();
};

// Bullet's signed distance between the two (max when it reports no point at all: clearly apart).
float BulletDistance(btCollisionWorld& world, const Shape& a, const Pose& pa, const Shape& b, const Pose& pb) {
  auto sa = BulletShape(a), sb = BulletShape(b);
  btCollisionObject oa, ob;
  oa.setCollisionShape(sa.get());
  ob.setCollisionShape(sb.get());
  oa.setWorldTransform(BulletPose(pa));
  ob.setWorldTransform(BulletPose(pb));
  Nearest nearest;
  world.contactPairTest(&oa, &ob, nearest);
  return nearest.distance;
}

Shape RandomShape(std::mt19937& random) {
  std::uniform_real_distribution<float> size(0.1f, 1.5f);
  switch (random() % 3) {
    case 0: return Shape::Box({size(random), size(random), size(random)});
    case 1: return Shape::Sphere(size(random));
    default: return Shape::Capsule(size(random) * 0.5f, size(random) * 3.0f);
  }
}

Pose RandomPose(std::mt19937& random) {
  std::uniform_real_distribution<float> place(-2.0f, 2.0f), unit(-1.0f, 1.0f);
  glm::quat q(unit(random), unit(random), unit(random), unit(random));
  if (glm::length(q) < 1e-3f) q = glm::quat(1, 0, 0, 0);
  return {{place(random), place(random), place(random)}, glm::normalize(q)};
}

TEST(ShapesOverlap, AgreesWithBulletsContactSolverOnEveryPairing) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  std::mt19937 random(2026);
  int overlapping = 0, apart = 0;
  for (int i = 0; i < 4000; ++i) {
    const Shape a = RandomShape(random), b = RandomShape(random);
    const Pose pa = RandomPose(random), pb = RandomPose(random);
    const float distance = BulletDistance(world, a, pa, b, pb);
    if (std::abs(distance) < 0.01f) continue;  // on the edge: either answer is fair
    const bool expected = distance < 0.0f;
    (expected ? overlapping : apart) += 1;
    ASSERT_EQ(ShapesOverlap(a, pa, b, pb), expected)
        << "case " << i << ": kinds " << static_cast<int>(a.kind) << " and " << static_cast<int>(b.kind)
        << ", Bullet's distance " << distance;
    ASSERT_EQ(ShapesOverlap(b, pb, a, pa), expected) << "case " << i << " the other way round";
  }
  EXPECT_GT(overlapping, 500);
  EXPECT_GT(apart, 500);
}

struct EdgeCase {
  const char* name;
  Shape a;
  Pose pa;
  Shape b;
  Pose pb;
  bool overlap;
};

class ShapesOverlapEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(ShapesOverlapEdge, TouchingCountsAndAHairApartDoesNot) {
  const EdgeCase& c = GetParam();
  EXPECT_EQ(ShapesOverlap(c.a, c.pa, c.b, c.pb), c.overlap);
  EXPECT_EQ(ShapesOverlap(c.b, c.pb, c.a, c.pa), c.overlap);
}

const glm::quat kFlat(1, 0, 0, 0);
const glm::quat kQuarterTurnZ = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
const glm::quat kEighthTurnY = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapesOverlapEdge,
    ::testing::Values(
        EdgeCase{"BoxesFaceToFace", Shape::Box({0.5f, 0.5f, 0.5f}), {{0, 0, 0}, kFlat}, Shape::Box({0.5f, 0.5f, 0.5f}),
                 {{0.999f, 0, 0}, kFlat}, true},
        EdgeCase{"BoxesAHairApart", Shape::Box({0.5f, 0.5f, 0.5f}), {{0, 0, 0}, kFlat}, Shape::Box({0.5f, 0.5f, 0.5f}),
                 {{1.001f, 0, 0}, kFlat}, false},
        // A box turned 45 degrees reaches sqrt(2)/2 along x.
        EdgeCase{"TurnedBoxCornerIn", Shape::Box({0.5f, 0.5f, 0.5f}), {{0, 0, 0}, kEighthTurnY},
                 Shape::Sphere(0.2f), {{0.90f, 0, 0}, kFlat}, true},
        EdgeCase{"TurnedBoxCornerOut", Shape::Box({0.5f, 0.5f, 0.5f}), {{0, 0, 0}, kEighthTurnY},
                 Shape::Sphere(0.2f), {{0.92f, 0, 0}, kFlat}, false},
        // A capsule 2 long (caps included) lying along x once turned: its end is 1 from its centre.
        EdgeCase{"LyingCapsuleEndOnABox", Shape::Capsule(0.25f, 2.0f), {{0, 0, 0}, kQuarterTurnZ},
                 Shape::Box({0.5f, 0.5f, 0.5f}), {{1.49f, 0, 0}, kFlat}, true},
        EdgeCase{"LyingCapsuleEndShortOfABox", Shape::Capsule(0.25f, 2.0f), {{0, 0, 0}, kQuarterTurnZ},
                 Shape::Box({0.5f, 0.5f, 0.5f}), {{1.51f, 0, 0}, kFlat}, false},
        EdgeCase{"CapsulesSideBySide", Shape::Capsule(0.3f, 2.0f), {{0, 0, 0}, kFlat}, Shape::Capsule(0.3f, 2.0f),
                 {{0.59f, 0.5f, 0}, kFlat}, true},
        EdgeCase{"CapsulesCrossedApart", Shape::Capsule(0.3f, 2.0f), {{0, 0, 0}, kFlat}, Shape::Capsule(0.3f, 2.0f),
                 {{0, 0, 0.61f}, kQuarterTurnZ}, false},
        EdgeCase{"SpheresTouching", Shape::Sphere(0.5f), {{0, 0, 0}, kFlat}, Shape::Sphere(0.5f),
                 {{0, 0.999f, 0}, kFlat}, true},
        EdgeCase{"SphereInsideABox", Shape::Sphere(0.1f), {{0, 0, 0}, kFlat}, Shape::Box({2, 2, 2}),
                 {{0.5f, 0, 0}, kEighthTurnY}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A sphere or capsule set aside as plainly clear of a box on one axis gets the answer the search along
// its whole segment gives: cases around the box grown by the radius, near and far from the origin,
// the box turned or not, the capsule upright, lying or slanted.
TEST(ShapesOverlap, APlainlyClearSegmentAnswersAsTheSearchAlongIt) {
  std::mt19937 random(1225);
  std::uniform_real_distribution<float> size(0.1f, 1.5f), edge(-0.03f, 0.03f), across(-2.5f, 2.5f), unit(-1.0f, 1.0f);
  int overlapping = 0, apart = 0;
  for (int i = 0; i < 20000; ++i) {
    const Shape box = Shape::Box({size(random), size(random), size(random)});
    const Shape core = i % 2 == 0 ? Shape::Sphere(size(random) * 0.5f)
                                  : Shape::Capsule(size(random) * 0.5f, size(random) * 3.0f);
    const glm::vec3 offset = i % 3 == 0 ? glm::vec3(0.0f, 0.0f, 0.0f) : glm::vec3(-2.4f, 0.0f, 95.0f);
    const auto anyTurn = [&] { return glm::normalize(glm::quat(1.0f, unit(random), unit(random), unit(random))); };
    const glm::quat boxTurn = i % 4 == 0 ? anyTurn() : kFlat;
    const glm::quat coreTurn = i % 5 == 0 ? kFlat : i % 5 == 1 ? kQuarterTurnZ : anyTurn();
    // Where the core's segment, upright, would just reach the box grown by its radius along one axis.
    const int axis = static_cast<int>(random() % 3);
    const float side = random() % 2 == 0 ? 1.0f : -1.0f;
    const float reach = core.radius + (axis == 1 ? core.halfSegment : 0.0f);
    glm::vec3 local(across(random), across(random), across(random));
    local[axis] = side * (box.halfExtents[axis] + reach + edge(random));
    const Pose boxPose{offset, boxTurn};
    const Pose corePose{offset + boxTurn * local, coreTurn};
    const bool expected = ShapesOverlapSearchedThrough(box, boxPose, core, corePose);
    (expected ? overlapping : apart) += 1;
    ASSERT_EQ(ShapesOverlap(box, boxPose, core, corePose), expected) << "case " << i;
    ASSERT_EQ(ShapesOverlap(core, corePose, box, boxPose), expected) << "case " << i << ", the other way";
  }
  EXPECT_GT(overlapping, 1000);
  EXPECT_GT(apart, 1000);
}

}  // namespace
}  // namespace engine::physics
