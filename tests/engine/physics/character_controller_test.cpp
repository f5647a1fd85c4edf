#include "engine/physics/character_controller.h"

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "physics_scene.h"

namespace engine {
namespace {

using testing_physics::PhysicsScene;

constexpr float kTolerance = 0.01f;
constexpr float kScale = 5.0f;  // the runner's own units are small; its object is scaled up

// The runner's two shapes, in its own units.
constexpr float kStandingHeight = 0.24f, kStandingRadius = 0.07f;
constexpr glm::vec3 kStandingCentre{0, 0.125f, 0};
constexpr float kSlidingHeight = 0.0f, kSlidingRadius = 0.03f;
constexpr glm::vec3 kSlidingCentre{0, 0.01f, 0};

// The runner's vertical motion per physics step: up by the jump power; while the ground probe (from 1
// above the feet, 1.2 down) finds nothing, 0.2 more down and the power falls by 0.04.
class JumpingRunner : public Behaviour {
 public:
  void FixedUpdate() override {
    const glm::vec3 p = transform().position();
    float y = p.y + jumpPower;
    grounded = Physics::Raycast(p + glm::vec3(0, 1, 0), {0, -1, 0}, 1.2f);
    if (!grounded) {
      y -= 0.2f;
      jumpPower -= 0.04f;
    }
    gameObject().GetComponent<CharacterController>()->Move(glm::vec3(p.x, y, p.z) - p);
    highest = std::max(highest, transform().position().y);
  }
  float jumpPower = 0.0f;
  float highest = 0.0f;
  bool grounded = false;
};

class CharacterControllerTest : public PhysicsScene {
 protected:
  void SetUp() override {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 200});
    runner = &engine.CreateObject("Runner");
    runner->SetLayer(physics::kIgnoreRaycastLayer);  // its probes must not see its own capsule
    runner->transform().SetLocalScale(glm::vec3(kScale));
    cc = &runner->AddComponent<CharacterController>(kStandingRadius, kStandingHeight, kStandingCentre);
  }
  void Stand() {
    cc->SetHeight(kStandingHeight);
    cc->SetRadius(kStandingRadius);
    cc->SetCenter(kStandingCentre);
  }
  void Slide() {
    cc->SetHeight(kSlidingHeight);
    cc->SetRadius(kSlidingRadius);
    cc->SetCenter(kSlidingCentre);
  }
  [[nodiscard]] glm::vec3 Feet() const { return runner->transform().position(); }
  // Lowest point of the capsule, in world units above the feet.
  [[nodiscard]] float Bottom() const { return (cc->center().y - std::max(cc->height(), 2 * cc->radius()) / 2) * kScale; }

  GameObject* runner = nullptr;
  CharacterController* cc = nullptr;
};

TEST_F(CharacterControllerTest, LandsFromAJumpArcAndStaysGrounded) {
  auto& legs = runner->AddComponent<JumpingRunner>();
  for (int i = 0; i < 10; ++i) Step();  // settle on the ground
  ASSERT_TRUE(legs.grounded);

  legs.jumpPower = 0.67f;
  int airborne = 0;
  for (int i = 0; i < 40; ++i) {
    Step();
    if (!legs.grounded) ++airborne;
  }

  EXPECT_GT(legs.highest, 2.0f);
  EXPECT_GT(airborne, 10);
  EXPECT_TRUE(legs.grounded);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Feet().y + Bottom(), 0.0f, kTolerance);
  for (int i = 0; i < 20; ++i) {  // the leftover negative power only presses it into the ground
    Step();
    EXPECT_TRUE(legs.grounded);
  }
  EXPECT_NEAR(Feet().y + Bottom(), 0.0f, kTolerance);
}

TEST_F(CharacterControllerTest, StopsAtAWall) {
  Box("Wall", {0, 2, 3.5f}, {20, 4, 1});  // near face at z = 3
  cc->Move({0, -0.1f, 0});

  for (int i = 0; i < 10; ++i) cc->Move({0, -0.2f, 1});

  EXPECT_NEAR(Feet().z, 3.0f - kStandingRadius * kScale, kTolerance);
  EXPECT_TRUE(cc->collisionFlags() & physics::kCollidedSides);
  EXPECT_TRUE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, SlideShapePassesUnderABarThatStopsTheStandingShape) {
  // A bar across the lane from z = 3 to 4, its underside 0.5 above the ground: above the sliding ball
  // (0.2 tall) and below the standing capsule (1.2 tall).
  Box("Bar", {0, 1.0f, 3.5f}, {20, 1, 1});
  cc->Move({0, -0.1f, 0});

  cc->Move({0, -0.2f, 6});
  EXPECT_NEAR(Feet().z, 3.0f - kStandingRadius * kScale, kTolerance);

  runner->transform().SetPosition({0, 0, 0});
  Slide();
  cc->Move({0, -0.2f, 0});
  cc->Move({0, -0.2f, 6});
  EXPECT_NEAR(Feet().z, 6.0f, kTolerance);
}

TEST_F(CharacterControllerTest, ShapeChangesAreSeenByTheNextQuery) {
  // Sliding lowers the capsule's top below 1.1 above the feet, the runner's forward probe height.
  ASSERT_FALSE(Physics::Raycast(Feet() + glm::vec3(0, 1.1f, 0), {0, 0, 1}, 0.7f, physics::kAllLayers));
  Slide();
  EXPECT_FALSE(Physics::Raycast(Feet() + glm::vec3(0, 0.1f, 0), {0, 0, 1}, 0.7f, physics::kAllLayers));
  EXPECT_TRUE(Physics::Raycast(Feet() + glm::vec3(0, 1.1f, 0), {0, -1, 0}, 1.2f, physics::kAllLayers));
  Stand();
  EXPECT_FALSE(Physics::Raycast(Feet() + glm::vec3(0, 1.1f, 0), {0, -1, 0}, 0.5f, physics::kAllLayers));
}

TEST_F(CharacterControllerTest, SeesAnObstacleMovedJustBeforeTheMove) {
  GameObject& wall = Box("Wall", {0, 2, 50}, {20, 4, 1});
  cc->Move({0, -0.1f, 0});
  wall.transform().SetPosition({0, 2, 2.5f});  // near face at z = 2

  cc->Move({0, 0, 5});

  EXPECT_NEAR(Feet().z, 2.0f - kStandingRadius * kScale, kTolerance);
}

TEST_F(CharacterControllerTest, DisabledMoverMovesFreelyAndIsNotHit) {
  Box("Wall", {0, 2, 3.5f}, {20, 4, 1});
  cc->SetEnabled(false);

  const auto flags = cc->Move({0, 0, 10});

  EXPECT_EQ(flags, physics::kCollidedNone);
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_NEAR(Feet().z, 10.0f, kTolerance);
  runner->transform().SetPosition({0, 0, 0});
  EXPECT_FALSE(Physics::Raycast({0, 0.5f, -5}, {0, 0, 1}, 5, physics::kAllLayers));
  cc->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 0.5f, -5}, {0, 0, 1}, 5, physics::kAllLayers));
}

TEST_F(CharacterControllerTest, StaysUprightWhenItsObjectTurns) {
  // Tipped onto its front, a capsule turning with it would reach 0.6 ahead instead of its radius.
  Box("Wall", {0, 2, 3.5f}, {20, 4, 1});
  cc->SetCenter({0, 0, 0});
  runner->transform().SetPosition({0, 2, 0});
  runner->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));

  cc->Move({0, 0, 5});

  EXPECT_NEAR(Feet().z, 3.0f - kStandingRadius * kScale, kTolerance);
}

}  // namespace
}  // namespace engine
