/*
 * Puts colliders on game objects, changes the objects or the colliders, and checks through ray
 * casts that the physics world answers for the state as it is now. PhysicsScene supplies the
 * engine and the Box helper; a test builds its scene, makes a change and casts again, with no
 * physics step in between unless the test is about one. Rays mostly leave the origin along an
 * axis, so an expected distance is the centre's coordinate less half the size. Two small
 * behaviours at the end do the same from inside FixedUpdate, where order within the step matters.
 */
#include "engine/physics/physics_world.h"

#include <cstring>

#include <gtest/gtest.h>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "physics_scene.h"

namespace engine {
namespace {

using testing_physics::PhysicsScene;

constexpr glm::vec3 kRight{1, 0, 0};
// Allowance for distances to boxes; the round shapes further down get a wider one of 5e-3.
constexpr float kTolerance = 1e-3f;

class PhysicsWorldTest : public PhysicsScene {};

TEST_F(PhysicsWorldTest, RayReportsTheObjectPointAndDistance) {
  GameObject& wall = Box("Wall", {5, 0, 0}, {2, 2, 2});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kRight, hit, 10));

  EXPECT_EQ(hit.gameObject.get(), &wall);
  EXPECT_EQ(hit.collider.get(), wall.GetComponent<Collider>());
  // The size is the full width: centre 5 less half of 2 puts the near face at x = 4. The ray
  // starts at the origin, so the point's x equals the distance.
  EXPECT_NEAR(hit.distance, 4.0f, kTolerance);
  EXPECT_NEAR(hit.point.x, 4.0f, kTolerance);
}

TEST_F(PhysicsWorldTest, ColliderFollowsItsObjectBetweenQueries) {
  GameObject& box = Box("Box", {5, 0, 0}, {1, 1, 1});
  // This query has the world hold the box at x = 5 before it moves. Without it the box could be
  // placed for the first time after the move, and the test would prove nothing about following.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kRight, 10));

  box.transform().SetPosition({0, 0, 5});

  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kRight, 10));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
}

TEST_F(PhysicsWorldTest, ColliderFollowsAMovedParent) {
  GameObject& row = engine.CreateObject("Row");
  GameObject& obstacle = Box("Obstacle", {0, 0, 0}, {1, 1, 1});
  obstacle.transform().SetParent(&row.transform(), false);
  obstacle.transform().SetLocalPosition({0, 0, 10});

  row.transform().SetPosition({0, 0, -7});  // the track scrolls the row; the obstacle is now at z = 3

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
  // Half the box's depth of 1 comes off its z of 3.
  EXPECT_NEAR(hit.distance, 2.5f, kTolerance);
}

// Every query after the first must still see each kind of change made since the one before it: the
// world only looks again at what told it of a change.
TEST_F(PhysicsWorldTest, EveryChangeBetweenQueriesIsSeenByTheNextOne) {
  GameObject& track = engine.CreateObject("Track");
  GameObject& row = engine.CreateObject("Row");
  row.transform().SetParent(&track.transform(), false);
  GameObject& obstacle = Box("Obstacle", {0, 0, 0}, {1, 1, 1});
  obstacle.transform().SetParent(&row.transform(), false);
  obstacle.transform().SetLocalPosition({0, 0, 10});
  obstacle.AddComponent<SphereCollider>(0.5f);  // a second collider on the same object
  // A miss comes back as -1, which no hit can give, so the checks below for less than 0 mean that
  // nothing was hit.
  auto distanceAhead = [] {
    RaycastHit hit;
    return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20) ? hit.distance : -1.0f;
  };
  // The starting point for the changes below: 10 less 0.5, the same for the box's half depth and
  // the sphere's radius.
  ASSERT_NEAR(distanceAhead(), 9.5f, kTolerance);

  track.transform().SetPosition({0, 0, -4});  // the grandparent
  // The obstacle is now at 10 - 4 = 6, and its near side at 5.5.
  EXPECT_NEAR(distanceAhead(), 5.5f, kTolerance);
  row.transform().SetLocalPosition({0, 0, -2});  // the parent
  // Both ancestors count: 10 - 4 - 2 = 4, less 0.5.
  EXPECT_NEAR(distanceAhead(), 3.5f, kTolerance);
  obstacle.SetLayer(physics::kIgnoreRaycastLayer);
  EXPECT_LT(distanceAhead(), 0.0f) << "the new layer is out of the default mask";
  obstacle.SetLayer(0);
  EXPECT_NEAR(distanceAhead(), 3.5f, kTolerance);

  obstacle.GetComponent<BoxCollider>()->SetEnabled(false);  // the sphere alone, 0.5 across its centre
  EXPECT_NEAR(distanceAhead(), 3.5f, kTolerance);
  obstacle.GetComponent<SphereCollider>()->SetEnabled(false);
  EXPECT_LT(distanceAhead(), 0.0f);
  row.transform().SetLocalPosition({0, 0, -5});  // moved while out, then back: placed where it now is
  obstacle.GetComponent<BoxCollider>()->SetEnabled(true);
  // 10 - 4 - 5 = 1, less 0.5. The sphere is still disabled, so only the box can give this answer.
  EXPECT_NEAR(distanceAhead(), 0.5f, kTolerance);

  // Passing false keeps the row's local z of -5, which is now its world z: the obstacle goes from
  // 1 to 5.
  row.transform().SetParent(nullptr, false);  // out from under the track: 4 further
  EXPECT_NEAR(distanceAhead(), 4.5f, kTolerance);
  // The order matters: the row moves after the destruction is asked for but before the frame that
  // follows. The move puts the obstacle at z = 10, within the ray's 20, so a collider left behind
  // would be hit at 9.5 instead of missed.
  engine.Destroy(obstacle);
  row.transform().SetLocalPosition({0, 0, 0});  // told while it goes
  engine.Frame(0);
  EXPECT_LT(distanceAhead(), 0.0f);
}

TEST_F(PhysicsWorldTest, ColliderFollowsScaleRotationAndCentre) {
  GameObject& o = Box("Scaled", {5, 0, 0}, {1, 1, 1});
  o.transform().SetLocalScale({4, 1, 1});
  o.GetComponent<BoxCollider>()->SetCenter({0.25f, 0, 0});  // object space: 1 unit along the object's x

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kRight, hit, 10));
  EXPECT_NEAR(hit.distance, 4.0f, kTolerance);  // centre at x = 6, half width 2

  // Turned a quarter about y: the object's x is world -z, so the box is 4 deep along z, 1 wide along x.
  o.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kRight, hit, 10));
  // The offset centre turns with the object, to (5, 0, -1). The box then spans z from -3 to 1, so
  // the ray still meets it, and half its width of 1 comes off 5.
  EXPECT_NEAR(hit.distance, 4.5f, kTolerance);
}

TEST_F(PhysicsWorldTest, SizeChangesAreSeenAtOnce) {
  GameObject& o = Box("Box", {5, 0, 0}, {1, 1, 1});
  o.GetComponent<BoxCollider>()->SetSize({4, 1, 1});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kRight, hit, 10));
  // 5 less half of 4; the old size would have given 4.5.
  EXPECT_NEAR(hit.distance, 3.0f, kTolerance);
}

// Counts its placements: a pooled object shown again is placed once, where it has come back to.
class CountedBox : public BoxCollider {
 public:
  using BoxCollider::BoxCollider;
  using Collider::body;
  // Counts the test's own calls as well as the world's, so the count has to be set back to 0 after
  // a direct call.
  [[nodiscard]] physics::Placement Place() const override {
    ++placements;
    return BoxCollider::Place();
  }
  // Mutable because Place is const.
  mutable int placements = 0;
};

TEST_F(PhysicsWorldTest, AShownColliderIsPlacedOnceWhereItsObjectIs) {
  const struct {
    const char* what;
    bool shownBefore;
    void (*whileHidden)(GameObject&);
  } cases[] = {
      {"first showing", false, [](GameObject&) {}},
      {"back where it left", true, [](GameObject&) {}},
      {"back far ahead", true, [](GameObject& o) { o.transform().SetPosition({5, 0, 40}); }},
      {"back a hair away", true, [](GameObject& o) { o.transform().SetPosition({5, 0, 0.001f}); }},
      {"back turned", true,
       [](GameObject& o) { o.transform().SetRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0))); }},
  };
  for (const auto& c : cases) {
    GameObject& o = engine.CreateObject(c.what);
    o.transform().SetPosition({5, 0, 0});
    // Hidden before the collider is added, so that the later SetActive(true) is the collider's
    // first showing.
    if (!c.shownBefore) o.SetActive(false);
    auto& box = o.AddComponent<CountedBox>(glm::vec3(1, 2, 1));
    if (c.shownBefore) {
      // Makes sure the collider is in the world at its old place before it is hidden, so that
      // there is an old placement to come back from.
      ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kRight, 10)) << c.what;
      o.SetActive(false);
    }
    c.whileHidden(o);
    // Reset after the hidden change, so that only the work of showing is counted. One is wanted
    // even for an object that has not moved.
    box.placements = 0;
    o.SetActive(true);
    EXPECT_EQ(box.placements, 1) << c.what;

    const physics::CollisionWorld& world = physics().collisionWorld();
    const physics::Pose pose = world.PoseOf(box.body());
    const physics::Shape shape = world.ShapeOf(box.body());
    // The reference is worked out afresh from the object as it is now.
    const physics::Placement want = box.Place();
    // Compared byte for byte: a case that moves the object by only 0.001 could pass a check with
    // kTolerance while still holding the old place.
    EXPECT_EQ(std::memcmp(&pose.position, &want.pose.position, sizeof pose.position), 0) << c.what;
    EXPECT_EQ(std::memcmp(&pose.rotation, &want.pose.rotation, sizeof pose.rotation), 0) << c.what;
    EXPECT_TRUE(shape == want.shape) << c.what;
    // The next query finds nothing to place again.
    box.placements = 0;
    // The ray starts 5 to the left of wherever the object now is, so it also reaches the case that
    // came back at z = 40.
    const glm::vec3 centre = o.transform().position();
    EXPECT_TRUE(Physics::Raycast(centre - glm::vec3(5, 0, 0), kRight, 10)) << c.what;
    EXPECT_EQ(box.placements, 0) << c.what;
    // Clears the object away before the next case, whose first ray could otherwise hit this one's
    // box at x = 5.
    engine.Destroy(o);
    engine.Frame(0);
  }
}

struct PresenceCase {
  // Becomes part of the test's name, so it must be unique and use only letters, digits and
  // underscores, as GoogleTest requires.
  const char* name;
  void (*change)(GameObject& object);
  bool hit;
};

class ColliderPresenceTest : public PhysicsScene, public testing::WithParamInterface<PresenceCase> {};

TEST_P(ColliderPresenceTest, OnlyShownEnabledSolidsAreHit) {
  // Needed by the case that hides the parent; it stays at the origin, so the box is still at x =
  // 5.
  GameObject& parent = engine.CreateObject("Parent");
  GameObject& o = Box("Box", {5, 0, 0}, {1, 1, 1});
  o.transform().SetParent(&parent.transform());
  // No query comes before the change, so the ray is answered from the state the change ends in,
  // however many steps it took.
  GetParam().change(o);
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, kRight, 10), GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(
    States, ColliderPresenceTest,
    testing::Values(
        PresenceCase{"AsMade", [](GameObject&) {}, true},
        PresenceCase{"Hidden", [](GameObject& o) { o.SetActive(false); }, false},
        PresenceCase{"ParentHidden", [](GameObject& o) { o.transform().parent()->gameObject().SetActive(false); },
                     false},
        PresenceCase{"HiddenAndShownAgain",
                     [](GameObject& o) {
                       o.SetActive(false);
                       o.SetActive(true);
                     },
                     true},
        PresenceCase{"ColliderDisabled", [](GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }, false},
        PresenceCase{"Trigger", [](GameObject& o) { o.GetComponent<Collider>()->SetIsTrigger(true); }, false},
        PresenceCase{"TriggerTurnedSolid",
                     [](GameObject& o) {
                       o.GetComponent<Collider>()->SetIsTrigger(true);
                       o.GetComponent<Collider>()->SetIsTrigger(false);
                     },
                     true},
        PresenceCase{"ColliderDestroyed",
                     [](GameObject& o) { o.engine().Destroy(*o.GetComponent<Collider>()); o.engine().Frame(0); },
                     false},
        PresenceCase{"ObjectDestroyed", [](GameObject& o) { o.engine().Destroy(o); o.engine().Frame(0); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, LayerMaskUsesTheObjectsLayer) {
  GameObject& near = Box("Near", {3, 0, 0}, {1, 1, 1});
  Box("Far", {6, 0, 0}, {1, 1, 1});
  // The nearer box gets a layer of its own; both stand on the same ray.
  near.SetLayer(9);

  RaycastHit hit;
  // Every layer but 9: the ray must go through the nearer box and report the one behind it.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kRight, hit, 10, ~physics::LayerBit(9)));
  EXPECT_EQ(hit.gameObject->name(), "Far");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kRight, hit, 10, physics::LayerBit(9)));
  EXPECT_EQ(hit.gameObject->name(), "Near");
}

TEST_F(PhysicsWorldTest, ProbeFromInsideTheRunnersCapsuleSeesOnlyWhatIsAhead) {
  GameObject& runner = engine.CreateObject("Runner");
  runner.AddComponent<CharacterController>(0.5f, 2.0f, glm::vec3(0, 1, 0));
  Box("Obstacle", {0, 1, 3}, {3, 2, 1});

  RaycastHit hit;
  // The capsule reaches from y = 0 to 2 around the ray's start at 1.1, and must not be reported
  // itself. The obstacle's near face is at z = 2.5.
  ASSERT_TRUE(Physics::Raycast({0, 1.1f, 0}, {0, 0, 1}, hit, 7));
  EXPECT_EQ(hit.gameObject->name(), "Obstacle");
  // Nothing stands behind, so a hit here could only be the runner's own capsule.
  EXPECT_FALSE(Physics::Raycast({0, 1.1f, 0}, {0, 0, -1}, 7));
}

TEST_F(PhysicsWorldTest, RoundCollidersAreHit) {
  GameObject& ball = engine.CreateObject("Ball");
  ball.transform().SetPosition({5, 0, 0});
  ball.AddComponent<SphereCollider>(1.0f);
  GameObject& pill = engine.CreateObject("Pill");
  pill.transform().SetPosition({0, 0, 5});
  pill.AddComponent<CapsuleCollider>(0.5f, 4.0f, physics::Axis::Z);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kRight, hit, 10));
  EXPECT_NEAR(hit.distance, 4.0f, 5e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
  // The height of 4 includes the round ends: 5 less 2 is 3. If the ends were added on top, it
  // would be 2.5.
  EXPECT_NEAR(hit.distance, 3.0f, 5e-3f);
}

// The director moves a row in its FixedUpdate; a behaviour later in the same step probes for it.
class Mover : public Behaviour {
 public:
  void FixedUpdate() override { target->transform().SetPosition({0, 0, 2}); }
  // Must be set before the first step, as FixedUpdate uses it unchecked.
  GameObject* target = nullptr;
};
class Prober : public Behaviour {
 public:
  void FixedUpdate() override { sawIt = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 5); }
  bool sawIt = false;
};

TEST_F(PhysicsWorldTest, QueriesInFixedUpdateSeeObjectsMovedEarlierInTheStep) {
  // Starts far beyond the probe's reach of 5; only once moved to z = 2 can it be seen, with its
  // near face at 1.5.
  GameObject& obstacle = Box("Obstacle", {0, 0, 50}, {1, 1, 1});
  // The test counts on this FixedUpdate running before the Prober's. In the other order the probe
  // would look while the box is still at z = 50.
  auto& mover = engine.CreateObject("Director").AddComponent<Mover>();
  mover.target = &obstacle;
  auto& prober = engine.CreateObject("Runner").AddComponent<Prober>();

  Step();

  EXPECT_TRUE(prober.sawIt);
}

}  // namespace
}  // namespace engine
