/*
 * Moves capsules through a small collision world with MoveBody and checks where they end up and
 * which sides they touched. The fixture builds a floor for every test; a test adds its obstacles
 * and a capsule, calls Move with a displacement per step, and reads the position back from the
 * world. Bodies are posed by their centre, so AddCapsule and Feet convert to and from foot
 * positions and must be given the same height.
 */
#include "engine/physics/capsule_mover.h"

#include <gtest/gtest.h>

namespace engine::physics {
namespace {

constexpr float kRadius = 0.5f;
constexpr float kHeight = 2.0f;
constexpr float kSkin = 0.002f;
// Wider than the skin, so the expected positions can leave out the small gap kept at a contact.
constexpr float kTolerance = 0.01f;

// A floor whose top is y = 0, a capsule whose feet start at `feet`.
class CapsuleMoverTest : public testing::Test {
 protected:
  void SetUp() override {
    // Box takes half extents: 0.5 up from a centre at -0.5 puts the top at 0.
    floor = world.Add({.shape = Shape::Box({50, 0.5f, 50}), .pose = {{0, -0.5f, 0}}});
  }
  BodyId AddCapsule(glm::vec3 feet, float radius = kRadius, float height = kHeight) {
    return world.Add({.shape = Shape::Capsule(radius, height), .pose = {feet + glm::vec3(0, height / 2, 0)}});
  }
  [[nodiscard]] glm::vec3 Feet(BodyId body, float height = kHeight) const {
    return world.PoseOf(body).position - glm::vec3(0, height / 2, 0);
  }
  MoveResult Move(BodyId body, glm::vec3 displacement) {
    return MoveBody(world, body, displacement, {.skinWidth = kSkin});
  }

  CollisionWorld world;
  BodyId floor = kNoBody;
};

TEST_F(CapsuleMoverTest, FallsOntoTheFloorAndStaysOnIt) {
  const BodyId body = AddCapsule({0, 3, 0});
  MoveResult last;
  // The floor is reached on the eighth step (3 / 0.4 = 7.5); the rest push against it, so the last
  // move covers almost nothing.
  for (int step = 0; step < 20; ++step) last = Move(body, {0, -0.4f, 0});

  EXPECT_NEAR(Feet(body).y, kSkin, kTolerance);
  EXPECT_TRUE(last.flags & kCollidedBelow);
  EXPECT_NEAR(last.moved.y, 0.0f, kTolerance);
}

TEST_F(CapsuleMoverTest, GroundedOnlyWhenTheMoveTouchedGround) {
  const BodyId body = AddCapsule({0, 0.1f, 0});
  EXPECT_TRUE(Move(body, {0, -0.5f, 0}).flags & kCollidedBelow);
  // The flags describe one move only, so rising clears the ground contact of the move before.
  EXPECT_FALSE(Move(body, {0, 1, 0}).flags & kCollidedBelow);
}

TEST_F(CapsuleMoverTest, StopsAtAWall) {
  world.Add({.shape = Shape::Box({0.5f, 2, 5}), .pose = {{3.5f, 2, 0}}});  // near face at x = 3
  const BodyId body = AddCapsule({0, kSkin, 0});

  const MoveResult result = Move(body, {5, 0, 0});

  EXPECT_NEAR(world.PoseOf(body).position.x, 3.0f - kRadius, kTolerance);
  EXPECT_TRUE(result.flags & kCollidedSides);
}

TEST_F(CapsuleMoverTest, SlidesAlongAWallItMeetsAtAnAngle) {
  world.Add({.shape = Shape::Box({0.5f, 2, 50}), .pose = {{1.5f, 2, 0}}});  // near face at x = 1
  const BodyId body = AddCapsule({0, kSkin, 0});

  Move(body, {3, 0, 3});

  EXPECT_NEAR(world.PoseOf(body).position.x, 1.0f - kRadius, kTolerance);
  // Only the part of the motion into the wall is lost; the full 3 along z remains.
  EXPECT_NEAR(world.PoseOf(body).position.z, 3.0f, 0.05f);
}

TEST_F(CapsuleMoverTest, SlidesOverTheFloorWhileMovingDownAndSideways) {
  const BodyId body = AddCapsule({0, kSkin, 0});
  for (int step = 0; step < 10; ++step) Move(body, {0.3f, -0.2f, 0});

  EXPECT_NEAR(world.PoseOf(body).position.x, 3.0f, kTolerance);
  EXPECT_NEAR(Feet(body).y, kSkin, kTolerance);
}

TEST_F(CapsuleMoverTest, BumpsItsHeadOnACeiling) {
  world.Add({.shape = Shape::Box({5, 0.5f, 5}), .pose = {{0, 3.5f, 0}}});  // underside at y = 3
  const BodyId body = AddCapsule({0, kSkin, 0});

  const MoveResult result = Move(body, {0, 2, 0});

  EXPECT_NEAR(Feet(body).y + kHeight, 3.0f, kTolerance);
  EXPECT_TRUE(result.flags & kCollidedAbove);
}

TEST_F(CapsuleMoverTest, TriggersDoNotStopIt) {
  world.Add({.shape = Shape::Box({0.5f, 2, 5}), .pose = {{2, 2, 0}}, .trigger = true});
  const BodyId body = AddCapsule({0, kSkin, 0});

  Move(body, {5, 0, 0});

  EXPECT_NEAR(world.PoseOf(body).position.x, 5.0f, kTolerance);
}

TEST_F(CapsuleMoverTest, StepsOutOfASolidThatMovedIntoIt) {
  const BodyId body = AddCapsule({0, kSkin, 0});
  world.Add({.shape = Shape::Box({0.5f, 2, 5}), .pose = {{0.8f, 2, 0}}});  // near face at x = 0.3

  // Even a zero move resolves overlap: the capsule reaches x = 0.5 and the wall starts at 0.3, so
  // it is pushed back 0.2.
  Move(body, {0, 0, 0});

  EXPECT_NEAR(world.PoseOf(body).position.x, 0.3f - kRadius, kTolerance);
}

// The runner's per-step arithmetic: up by the jump power, and while the ground probe (1 above the feet,
// 1.2 down) finds nothing, 0.2 more down and the power falls by 0.04.
TEST_F(CapsuleMoverTest, LandsFromAJumpArcAndStaysGrounded) {
  const BodyId body = AddCapsule({0, kSkin, 0});
  float jumpPower = 0.67f;
  float highest = 0.0f;
  int groundedSteps = 0;
  for (int step = 0; step < 60; ++step) {
    const glm::vec3 feet = Feet(body);
    float dy = jumpPower;
    // The ray starts at the capsule's own centre and must not report that capsule, or every step
    // would count as grounded and the climb would never end. It reaches 0.2 below the feet, so
    // ground is found slightly before contact.
    const bool grounded = world.RayCast(feet + glm::vec3(0, 1, 0), {0, -1, 0}, 1.2f).has_value();
    if (!grounded) {
      dy -= 0.2f;
      // The power is not reset on landing, so it stays negative and keeps pressing the capsule
      // onto the floor.
      jumpPower -= 0.04f;
    }
    Move(body, {0, dy, 0});
    highest = std::max(highest, Feet(body).y);
    // Any airborne step resets the count, so it ends as the length of the final unbroken run on
    // the ground. Step 0 is left out because the capsule is still standing there before take-off.
    groundedSteps = grounded && step > 0 ? groundedSteps + 1 : 0;
  }

  EXPECT_GT(highest, 2.0f);
  EXPECT_NEAR(Feet(body).y, kSkin, kTolerance);
  EXPECT_GT(groundedSteps, 20);  // landed well before the end and never left the ground again
}

}  // namespace
}  // namespace engine::physics
