// The director's rows, coins and breaking, on the test track (the director's own frame loop is tested
// with the whole scene in game_scene_test.cpp).

#include "run/run_director.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "run/track_objects.h"
#include "track_fixture.h"

namespace {

class DirectorTest : public TrackTest {
 protected:
  // The speed behind the numbers below: rows come every 3.5 / 20 = 0.175 s and animations start at
  // 20 / 50 = 0.4.
  DirectorTest() { director->Speed = 20.0f; }
  // Counts what is on the track now, not everything ever spawned: objects taken off the track
  // leave this list.
  size_t Spawned() const { return director->MoveObjects.size(); }
};

TEST_F(DirectorTest, EveryRowHasACoinSetAtSeventyOnTheCoinLane) {
  director->PreviousCoinLane = 1;
  director->LocalUpdate();
  // At least one, not exactly one, because the random draws may add obstacles to the same row
  // after the coin set.
  ASSERT_GE(Spawned(), 1u);
  engine::GameObject& coins = *director->MoveObjects.front();
  EXPECT_EQ(coins.name(), "CoinSet");
  // Lanes run from -1 to 1 and stand 3.5 apart, so lane 1 is at x = 3.5.
  EXPECT_EQ(coins.transform().position(), glm::vec3(3.5f * static_cast<float>(director->CoinLane), 0.0f, 70.0f));
  EXPECT_EQ(director->PreviousCoinLane, director->CoinLane);
}

TEST_F(DirectorTest, CoinReleaseAddsASecondSetOneUnitUp) {
  director->ManyCoin = true;
  director->LocalUpdate();
  ASSERT_GE(Spawned(), 2u);
  EXPECT_EQ(director->MoveObjects[1]->name(), "CoinSet");
  EXPECT_FLOAT_EQ(director->MoveObjects[1]->transform().position().y, 1.0f);
}

TEST_F(DirectorTest, RowsFollowEveryThreeAndAHalfOverSpeedSeconds) {
  director->LocalUpdate();
  const size_t first = Spawned();
  // A step is 0.02 s, so the ninth reaches 0.18 s and passes the due time.
  Step(8);  // 0.16 s: the next row is due at 0.175 s
  EXPECT_EQ(Spawned(), first);
  Step(1);
  EXPECT_GT(Spawned(), first);
}

TEST_F(DirectorTest, AtSpeedZeroTheRowChainEndsAfterThisRow) {
  director->Speed = 0.0f;
  director->LocalUpdate();
  const size_t spawned = Spawned();
  EXPECT_GE(spawned, 1u);
  Step(100);
  EXPECT_EQ(Spawned(), spawned);
}

TEST_F(DirectorTest, ObstaclesStandOnTheirLanesAndAnimatedOnesStartAtSpeedOverFifty) {
  director->ObjectsSetNo = std::vector<int>(10, 5);  // every choice a rover
  // A fixed seed makes the search for an obstacle row repeatable.
  engine::Random::Seed(1);
  size_t before = 0;
  for (int row = 0; row < 60; ++row) {
    before = Spawned();
    director->LocalUpdate();
    // An obstacle row adds four objects, the coin set and then one per lane, while a row of coins
    // adds one. So before is the index of the coin set and the rovers follow it.
    if (Spawned() == before + 4) break;
  }
  ASSERT_EQ(Spawned(), before + 4) << "an obstacle row within 60 rows";
  for (int lane = 0; lane < 3; ++lane) {
    engine::GameObject& rover = *director->MoveObjects[before + static_cast<size_t>(lane) + 1];
    EXPECT_EQ(rover.name(), "Rover");
    // Rows are made by direct calls with no frames between them, so nothing has moved from z = 70.
    // Lane index 0 is the left lane at x = -3.5.
    EXPECT_EQ(rover.transform().position(), glm::vec3(3.5f * static_cast<float>(lane - 1), 0.0f, 70.0f));
    EXPECT_FLOAT_EQ(rover.GetComponent<run::OnActivePlayAn>()->an->GetFloat("Speed"), 20.0f / 50.0f);
  }
}

TEST_F(DirectorTest, AChoiceOutsideThePoolsAbandonsTheRowButNotTheRun) {
  director->ObjectsSetNo = std::vector<int>(10, 40);
  engine::Random::Seed(3);
  // The table is read only for a row with obstacles, so rows are made until one draws them and
  // fails on pool 40.
  for (int row = 0; row < 60 && !engine::Log::Contains("row abandoned"); ++row) director->LocalUpdate();
  EXPECT_TRUE(engine::Log::Contains("row abandoned"));
  // The failed row must still have scheduled the next one, or the track would stay empty from here
  // on.
  EXPECT_TRUE(director->IsInvoking("LocalUpdate"));
}

TEST_F(DirectorTest, GetCoinHidesTheCoinAndCounts) {
  engine::GameObject& set = Spawn(scenes::kCoinSetPool, 10.0f);
  engine::GameObject& coin = set.transform().GetChild(0).gameObject();
  // The coin is a child of the spawned set, so it is hidden by itself and the other coins of the
  // set stay collectable.
  director->GetCoin(2, &coin);
  EXPECT_FALSE(coin.activeSelf());
  EXPECT_TRUE(set.activeSelf());
  EXPECT_EQ(director->MoveObjects.size(), 1u);  // the set keeps moving
  director->GetCoin(1, nullptr);               // a coin that no longer exists still counts
  EXPECT_EQ(director->CountCoin, 3);
  EXPECT_EQ(director->CoinText->text(), "3");
}

TEST_F(DirectorTest, GetCoinOfASpawnedObjectTakesItOffTheTrack) {
  engine::GameObject& set = Spawn(scenes::kCoinSetPool, 10.0f);
  // Here the object passed is itself in MoveObjects, so it has to leave the list as well as be
  // hidden.
  director->GetCoin(1, &set);
  EXPECT_TRUE(director->MoveObjects.empty());
  EXPECT_FALSE(set.activeSelf());
}

TEST_F(DirectorTest, BreakReplacesTheObjectByABreakEffect) {
  engine::GameObject& crates = Spawn(4, 12.0f, 2);
  director->Break(crates);
  EXPECT_FALSE(crates.activeSelf());
  // Still one object: the crates leave the list and the effect takes their place on the track, at
  // the same lane and distance but 1.3 up.
  ASSERT_EQ(director->MoveObjects.size(), 1u);
  engine::GameObject& effect = *director->MoveObjects.front();
  EXPECT_EQ(effect.name(), "BreakFx");
  EXPECT_EQ(effect.transform().position(), glm::vec3(3.5f, 1.3f, 12.0f));
}

TEST_F(DirectorTest, BreakingAPartHidesOnlyThatPartUntilTheSetIsReused) {
  engine::GameObject& crates = Spawn(4, 12.0f);
  engine::GameObject& part = crates.transform().GetChild(0).gameObject();
  director->Break(part);
  EXPECT_FALSE(part.activeSelf());
  EXPECT_TRUE(crates.activeSelf());
  pool->DesObject(crates);
  // The pool hands back the very same set, so a part hidden by the earlier break has to be
  // switched on again or the reused set would have a gap.
  EXPECT_EQ(&pool->InsObject(4, glm::vec3(0.0f), glm::quat(1, 0, 0, 0)), &crates);
  EXPECT_TRUE(part.activeSelf());
}

}  // namespace
