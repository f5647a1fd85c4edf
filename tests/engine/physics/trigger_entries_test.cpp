#include <algorithm>

#include <gtest/gtest.h>

#include "engine/physics/collision_world.h"

namespace engine::physics {
namespace {

using Pair = std::pair<BodyId, BodyId>;

class TriggerEntriesTest : public testing::Test {
 protected:
  void SetUp() override {
    coin = world.Add({.shape = Shape::Box({0.5f, 0.5f, 0.5f}), .pose = {{0, 0, 5}}, .trigger = true});
    runner = world.Add({.shape = Shape::Capsule(0.3f, 1.5f), .pose = {{0, 0, 0}}});
  }
  [[nodiscard]] Pair Expected() const { return {std::min(coin, runner), std::max(coin, runner)}; }
  void PlaceRunner(float z) { world.SetPose(runner, {{0, 0, z}}); }

  CollisionWorld world;
  BodyId coin = kNoBody;
  BodyId runner = kNoBody;
};

TEST_F(TriggerEntriesTest, OneEntryWhileInsideOverManySteps) {
  EXPECT_TRUE(world.TakeTriggerEntries().empty());
  int entries = 0;
  for (float z = 3.0f; z <= 7.0f; z += 0.2f) {
    PlaceRunner(z);
    const auto entered = world.TakeTriggerEntries();
    for (const Pair& p : entered) EXPECT_EQ(p, Expected());
    entries += static_cast<int>(entered.size());
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(TriggerEntriesTest, ReenteringAfterLeavingIsAnotherEntry) {
  PlaceRunner(5);
  EXPECT_EQ(world.TakeTriggerEntries().size(), 1u);
  PlaceRunner(10);
  EXPECT_TRUE(world.TakeTriggerEntries().empty());
  PlaceRunner(5);
  EXPECT_EQ(world.TakeTriggerEntries(), std::vector<Pair>{Expected()});
}

TEST_F(TriggerEntriesTest, DeactivatedAndReactivatedElsewhereEntersAgain) {
  PlaceRunner(5);
  EXPECT_EQ(world.TakeTriggerEntries().size(), 1u);

  world.SetActive(coin, false);
  world.SetPose(coin, {{0, 0, 20}});
  EXPECT_TRUE(world.TakeTriggerEntries().empty());  // a hidden coin is never entered
  PlaceRunner(20);
  EXPECT_TRUE(world.TakeTriggerEntries().empty());

  world.SetActive(coin, true);
  EXPECT_EQ(world.TakeTriggerEntries(), std::vector<Pair>{Expected()});
}

TEST_F(TriggerEntriesTest, ReactivatedInPlaceEntersAgain) {
  PlaceRunner(5);
  EXPECT_EQ(world.TakeTriggerEntries().size(), 1u);
  world.SetActive(runner, false);
  EXPECT_TRUE(world.TakeTriggerEntries().empty());
  world.SetActive(runner, true);
  EXPECT_EQ(world.TakeTriggerEntries().size(), 1u);
}

TEST_F(TriggerEntriesTest, ShapeChangeWhileInsideIsNotANewEntry) {
  PlaceRunner(5);
  EXPECT_EQ(world.TakeTriggerEntries().size(), 1u);
  world.SetShape(runner, Shape::Sphere(0.1f));
  EXPECT_TRUE(world.TakeTriggerEntries().empty());
}

TEST_F(TriggerEntriesTest, TwoSolidsNeverMakeAnEntry) {
  world.SetTrigger(coin, false);
  PlaceRunner(5);
  EXPECT_TRUE(world.TakeTriggerEntries().empty());
}

TEST_F(TriggerEntriesTest, BecomingATriggerWhileOverlappingEnters) {
  world.SetTrigger(coin, false);
  PlaceRunner(5);
  EXPECT_TRUE(world.TakeTriggerEntries().empty());
  world.SetTrigger(coin, true);
  EXPECT_EQ(world.TakeTriggerEntries().size(), 1u);
}

TEST_F(TriggerEntriesTest, RemovedBodyLeavesNoStalePair) {
  PlaceRunner(5);
  EXPECT_EQ(world.TakeTriggerEntries().size(), 1u);
  world.Remove(coin);
  const BodyId reused = world.Add({.shape = Shape::Sphere(0.5f), .pose = {{0, 0, 5}}, .trigger = true});
  EXPECT_EQ(world.TakeTriggerEntries(), (std::vector<Pair>{{std::min(reused, runner), std::max(reused, runner)}}));
}

TEST_F(TriggerEntriesTest, NearMissIsNoEntry) {
  // The coin's face is at z = 4.5, the capsule's front at z + 0.3.
  PlaceRunner(4.15f);
  EXPECT_TRUE(world.TakeTriggerEntries().empty());
  PlaceRunner(4.25f);
  EXPECT_EQ(world.TakeTriggerEntries().size(), 1u);
}

// Layers set apart: the coin's pairs with the ground are never reported, its pairs with the runner are.
TEST_F(TriggerEntriesTest, LayersSetApartMakeNoEntryOthersStill) {
  constexpr int kCoins = 5, kGround = 6;
  const BodyId ground = world.Add({.shape = Shape::Box({7, 0.5f, 75}), .pose = {{0, -0.4f, 0}}, .layer = kGround});
  world.SetLayer(coin, kCoins);
  EXPECT_EQ(world.TakeTriggerEntries(), (std::vector<Pair>{{std::min(coin, ground), std::max(coin, ground)}}));
  world.SetLayersTouch(kGround, kCoins, false);
  EXPECT_FALSE(world.LayersTouch(kCoins, kGround));
  EXPECT_TRUE(world.LayersTouch(kCoins, 0));
  PlaceRunner(5);
  EXPECT_EQ(world.TakeTriggerEntries(), (std::vector<Pair>{Expected()}));
  // A body that takes a set-apart layer later, or comes back, is kept apart too.
  const BodyId late = world.Add({.shape = Shape::Box({0.5f, 0.5f, 0.5f}), .pose = {{2, 0, 0}}, .trigger = true});
  world.SetLayer(late, kCoins);
  world.SetActive(coin, false);
  world.SetActive(coin, true);
  EXPECT_EQ(world.TakeTriggerEntries(), (std::vector<Pair>{Expected()}));
  // Solids on those layers are still what rays hit.
  EXPECT_TRUE(world.RayCast({0, 3, -3}, {0, -1, 0}, 5).has_value());
  // Touching again is like having separated: one entry each.
  world.SetLayersTouch(kCoins, kGround, true);
  const std::vector<Pair> both{{std::min(coin, ground), std::max(coin, ground)},
                               {std::min(late, ground), std::max(late, ground)}};
  auto entered = world.TakeTriggerEntries();
  std::sort(entered.begin(), entered.end());
  auto expected = both;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entered, expected);
}

// A body that moves in steps keeps a broadphase box reaching ahead of it; only the shape decides.
TEST_F(TriggerEntriesTest, WhatAMovingBodyReachesAheadIsNoEntryNorHit) {
  const BodyId crate = world.Add({.shape = Shape::Box({0.5f, 0.5f, 0.5f}), .pose = {{3, 0, 12}}});
  for (float z = 12.0f; z >= 8.0f; z -= 1.0f) {
    world.SetPose(coin, {{0, 0, z}});
    world.SetPose(crate, {{3, 0, z}});
    EXPECT_TRUE(world.TakeTriggerEntries().empty()) << z;
  }
  // Both are at z = 8 now, their boxes reaching on towards z = 0, where the runner is.
  PlaceRunner(6.0f);
  EXPECT_TRUE(world.TakeTriggerEntries().empty());
  EXPECT_FALSE(world.RayCast({3, 3, 6}, {0, -1, 0}, 5).has_value());
  const auto hit = world.RayCast({3, 3, 8}, {0, -1, 0}, 5);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, crate);
  // Moved back against its steps, out of the box it kept: found where it is.
  world.SetPose(coin, {{0, 0, 20}});
  world.SetPose(crate, {{3, 0, 20}});
  EXPECT_TRUE(world.RayCast({3, 3, 20}, {0, -1, 0}, 5).has_value());
  PlaceRunner(20.0f);
  EXPECT_EQ(world.TakeTriggerEntries(), (std::vector<Pair>{Expected()}));
}

}  // namespace
}  // namespace engine::physics
