// A run's pools show their objects one by one as the track goes, many of them for the first time in the
// middle of play: taking part must not cost a trip to the heap, up to the room a world keeps from the
// start (CollisionWorld::kPreparedBodies and its neighbours).

#include <gtest/gtest.h>

#include <vector>

#include "app/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_mover.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"

namespace engine::physics {
namespace {

// A row of the track as the game spawns it: crates of sizes not seen before, a trigger coin in each,
// all overlapping the runner as they pass through it, while it casts rays and moves.
TEST(FirstShowingAllocations, BodiesOfNewShapesTriggerPairsAndQueriesAllocateNothing) {
  CollisionWorld world;
  const BodyId runner = world.Add({.shape = Shape::Capsule(0.3f, 1.6f), .pose = {{0, 1, 0}}});
  // The ground it stands a little into, so that every move first steps out of it.
  const BodyId ground = world.Add({.shape = Shape::Box({4, 0.5f, 200}), .pose = {{0, -0.45f, 100}}});
  std::vector<BodyId> shown;
  shown.reserve(CollisionWorld::kPreparedBodies);
  const long before = app::AllocationCount();
  for (int i = 0; shown.size() + 3 < CollisionWorld::kPreparedBodies; ++i) {
    const float z = 0.37f * static_cast<float>(i);
    const float size = 0.2f + 0.01f * static_cast<float>(i % (CollisionWorld::kPreparedShapes - 4));
    shown.push_back(world.Add({.shape = Shape::Box({size, size, size}), .pose = {{1.2f, 0.5f, z}}}));
    shown.push_back(world.Add({.shape = Shape::Sphere(0.3f), .pose = {{0, 1, z}}, .trigger = true}));
  }
  for (int step = 0; step < 200; ++step) {
    const float z = 0.5f * static_cast<float>(step);
    world.SetPose(runner, {{0, 0.8f, z}});
    ASSERT_FALSE(world.Penetrations(runner).empty());
    EXPECT_EQ(world.Penetrations(runner).front().body, ground);
    (void)world.TakeTriggerEntries();
    (void)world.RayCast({0, 2, z}, {0, -1, 0}, 1.2f);
    (void)world.RayCast({0, 1.1f, z}, {1, 0, 0}, 3.5f);
    (void)world.Penetrations(runner);
    (void)MoveBody(world, runner, {0.3f, -0.2f, 0.1f});
  }
  for (BodyId body : shown) world.Remove(body);
  (void)world.TakeTriggerEntries();
  EXPECT_EQ(app::AllocationCount() - before, 0);
}

// The components' side: colliders made on hidden objects, shown for the first time during play.
TEST(FirstShowingAllocations, CollidersShownForTheFirstTimeAllocateNothing) {
  Engine engine;
  PhysicsWorld& physics = PhysicsWorld::Of(engine);
  std::vector<GameObject*> hidden;
  for (int i = 0; i < 120; ++i) {
    GameObject& object = engine.CreateObject("crate");
    object.SetActive(false);
    object.transform().SetPosition({0, 0, static_cast<float>(i)});
    if (i % 2 == 0) {
      object.AddComponent<BoxCollider>(glm::vec3(0.5f + 0.01f * static_cast<float>(i % 40)));
    } else {
      object.AddComponent<SphereCollider>(0.3f).SetIsTrigger(true);
    }
    hidden.push_back(&object);
  }
  engine.Frame(1.0f / 60.0f);
  const long before = app::AllocationCount();
  for (GameObject* object : hidden) {
    object->SetActive(true);
    object->transform().Translate({0, 0, -0.05f});
    physics.Step();
  }
  EXPECT_EQ(app::AllocationCount() - before, 0);
  EXPECT_EQ(physics.takingPartCount(), hidden.size());
}

}  // namespace
}  // namespace engine::physics
