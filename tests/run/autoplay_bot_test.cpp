// The autoplay bot gets past each set of the obstacle table on its own: walls by changing lane, the
// others by jumping or sliding, at the run's starting speed and at twice that.

#include "run/autoplay_bot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/physics.h"
#include "run/track_survey.h"
#include "scenes/track_templates.h"
#include "track_fixture.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct BotCase {
  std::string name;
  int pool;
  float speed;
};

void PrintTo(const BotCase& c, std::ostream* os) { *os << c.name << " at " << c.speed; }

class BotPassesEverySet : public TrackTest, public ::testing::WithParamInterface<BotCase> {
 protected:
  BotPassesEverySet() {
    run::AttachAutoplayBot(engine, [this](const run::RunResult&) { reported = true; });
    director->isEndAn = true;
  }
  bool reported = false;
};

TEST_P(BotPassesEverySet, InTheRunnersLane) {
  const BotCase c = GetParam();
  director->Speed = c.speed;
  engine::GameObject& set = Spawn(c.pool, 40.0f);
  for (int frame = 0; frame < 900 && set.transform().position().z > -12.0f; ++frame) {
    Step(1, kFrame);
    Scroll(c.speed, kFrame);
  }
  EXPECT_FALSE(lost()) << c.name << " at " << c.speed;
  EXPECT_EQ(reported, lost());
}

std::vector<BotCase> EverySet() {
  std::vector<BotCase> cases;
  for (const scenes::ObstacleChoice& c : scenes::kObstacleTable)
    for (float speed : {20.0f, 40.0f}) cases.push_back({std::string(c.name), c.pool, speed});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, BotPassesEverySet, ::testing::ValuesIn(EverySet()), [](const auto& info) {
  return info.param.name + "_at_" + std::to_string(static_cast<int>(info.param.speed));
});

// Two sets one behind the other in the runner's lane, the closest the row rules allow after a set
// that does not force an empty row (two rows apart, 7 units): the bot has to land (falling fast if
// need be) or get up from a slide in time for the second.
struct PairCase {
  std::string name;
  int first, second;
  float speed;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name << " at " << c.speed; }

class BotPassesTwoSetsInARow : public TrackTest, public ::testing::WithParamInterface<PairCase> {
 protected:
  BotPassesTwoSetsInARow() {
    run::AttachAutoplayBot(engine, [this](const run::RunResult&) { reported = true; });
    director->isEndAn = true;
  }
  bool reported = false;
};

TEST_P(BotPassesTwoSetsInARow, InTheRunnersLane) {
  const PairCase c = GetParam();
  director->Speed = c.speed;
  Spawn(c.first, 40.0f);
  engine::GameObject& second = Spawn(c.second, 47.0f);
  for (int frame = 0; frame < 900 && second.transform().position().z > -12.0f; ++frame) {
    Step(1, kFrame);
    Scroll(c.speed, kFrame);
  }
  EXPECT_FALSE(lost()) << c.name << " at " << c.speed;
}

std::vector<PairCase> PassableNotWallPairs() {
  std::vector<PairCase> cases;
  for (const scenes::ObstacleChoice& a : scenes::kObstacleTable)
    for (const scenes::ObstacleChoice& b : scenes::kObstacleTable) {
      // Choices 3, 4, 6 and 7 leave the next row empty, walls need another lane.
      if (a.choice == 3 || a.choice == 4 || a.passage == run::Passage::Wall || b.passage == run::Passage::Wall)
        continue;
      for (float speed : {20.0f, 30.0f})
        cases.push_back({std::string(a.name) + "_then_" + std::string(b.name), a.pool, b.pool, speed});
    }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, BotPassesTwoSetsInARow, ::testing::ValuesIn(PassableNotWallPairs()),
                         [](const auto& info) {
                           return info.param.name + "_at_" + std::to_string(static_cast<int>(info.param.speed));
                         });

// The bot's ground test answers yes without the ray only where the ray says yes: over the floor and
// off it, above, in and below it, at its edges, with the floor hidden, switched off, on the layer rays
// pass through, turned or a trigger. Points away from the runner, so the floor is all a ray can meet.
class BotGroundTest : public TrackTest {
 protected:
  engine::GameObject& floorObject = *engine::Find("GroundCollider");
  engine::BoxCollider& floor = *floorObject.GetComponent<engine::BoxCollider>();

  // How many of the points get the plain answer; fails at a point where it is not the ray's.
  int PlainAnswers() {
    int plain = 0;
    for (float x : {-7.2f, -6.95f, -6.85f, -3.5f, 0.0f, 3.5f, 6.85f, 6.95f}) {
      for (float z : {-30.05f, -29.95f, -29.85f, 12.0f, 60.0f, 119.85f, 119.95f}) {
        for (float y = -1.3f; y <= 1.3f; y += 0.01f) {
          const glm::vec3 at(x, y, z);
          if (!run::PlainlyOnFloor(floor, at)) continue;
          ++plain;
          EXPECT_TRUE(engine::Physics::Raycast(at + run::kGroundProbeLift * glm::vec3(0, 1, 0), glm::vec3(0, -1, 0),
                                               run::kGroundProbeReach))
              << "at " << x << ", " << y << ", " << z;
        }
      }
    }
    return plain;
  }
};

TEST_F(BotGroundTest, AnswersWithoutTheRayOnlyWhereTheRayHits) {
  EXPECT_GT(PlainAnswers(), 100);
  // A runner standing on the floor gets the answer so.
  EXPECT_TRUE(run::PlainlyOnFloor(floor, runner->transform().position()));

  floor.SetEnabled(false);
  EXPECT_EQ(PlainAnswers(), 0);
  floor.SetEnabled(true);
  floorObject.SetLayer(engine::physics::kIgnoreRaycastLayer);
  EXPECT_EQ(PlainAnswers(), 0);
  floorObject.SetLayer(0);
  floor.SetIsTrigger(true);
  EXPECT_EQ(PlainAnswers(), 0);
  floor.SetIsTrigger(false);
  floorObject.SetActive(false);
  EXPECT_EQ(PlainAnswers(), 0);
  floorObject.SetActive(true);
  floorObject.transform().SetRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1)));
  EXPECT_EQ(PlainAnswers(), 0);
  floorObject.transform().SetRotation(glm::quat(1, 0, 0, 0));
  floorObject.transform().SetPosition(glm::vec3(0.0f, 0.6f, 0.0f));
  EXPECT_GT(PlainAnswers(), 100);
}

}  // namespace

namespace {

// The survey's box of a part is the box of its shape as placed, turned or not: each face at the part's
// centre plus or minus the sum of its turned axes, compared to the bit.
TEST_F(TrackTest, SurveyBoxesArePlacedShapesTurnedOrNot) {
  const glm::quat turns[] = {glm::quat(1, 0, 0, 0), glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)),
                             glm::angleAxis(glm::radians(-12.5f), glm::normalize(glm::vec3(1, 0.3f, 0.2f)))};
  for (const glm::quat& turn : turns) {
    engine::GameObject& part = engine.CreateObject("Part");
    part.transform().SetPosition(glm::vec3(0.1f, 0.37f, 9.31f));
    part.transform().SetRotation(turn);
    part.transform().SetLocalScale(glm::vec3(1.3f, 0.7f, 2.1f));
    const auto& box = part.AddComponent<engine::BoxCollider>(glm::vec3(0.93f, 1.71f, 0.33f), glm::vec3(0.0f, 0.4f, 0.1f));
    director->MoveObjects.emplace_back(part);
    std::vector<run::Hazard> hazards;
    run::SurveyTrack(*director, hazards);
    ASSERT_EQ(hazards.size(), 1u);
    const engine::physics::Placement placed = box.Place();
    const glm::mat3 r = glm::mat3_cast(placed.pose.rotation);
    glm::vec3 half(0.0f);
    for (int axis = 0; axis < 3; ++axis) half += glm::abs(r[axis] * placed.shape.halfExtents[axis]);
    EXPECT_EQ(hazards[0].lane, 1);
    EXPECT_EQ(hazards[0].zNear, placed.pose.position.z - half.z);
    EXPECT_EQ(hazards[0].zFar, placed.pose.position.z + half.z);
    EXPECT_EQ(hazards[0].bottom, placed.pose.position.y - half.y);
    EXPECT_EQ(hazards[0].top, placed.pose.position.y + half.y);
    director->MoveObjects.clear();
    engine.Destroy(part);
    Step(1);
  }
}

// The survey sees the spawned objects of the moment, frame after frame: one in the list replaced by
// another (the list as long as before), the list reordered, shortened, grown, an object destroyed.
TEST_F(TrackTest, SurveyFollowsTheSpawnedObjectsFromOneFrameToTheNext) {
  std::vector<engine::GameObject*> parts;
  for (int i = 0; i < 5; ++i) {
    engine::GameObject& part = engine.CreateObject("Part" + std::to_string(i));
    part.transform().SetPosition(glm::vec3(0.0f, 0.5f, 10.0f + 3.0f * static_cast<float>(i)));
    part.AddComponent<engine::BoxCollider>(glm::vec3(1.0f), glm::vec3(0.0f));
    parts.push_back(&part);
  }
  const auto surveyed = [&](std::initializer_list<int> spawned) {
    director->MoveObjects.clear();
    for (int i : spawned) director->MoveObjects.emplace_back(*parts[static_cast<size_t>(i)]);
    std::vector<run::Hazard> hazards;
    run::SurveyTrack(*director, hazards);
    std::vector<int> seen;
    for (const run::Hazard& h : hazards)
      seen.push_back(static_cast<int>(std::lround((h.zNear + 0.5f - 10.0f) / 3.0f)));
    return seen;
  };
  EXPECT_EQ(surveyed({0, 1, 2}), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(surveyed({0, 1, 2}), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(surveyed({0, 3, 2}), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(surveyed({2, 3, 0}), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(surveyed({2, 3}), (std::vector<int>{2, 3}));
  EXPECT_EQ(surveyed({2, 3, 4, 1}), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(surveyed({4}), (std::vector<int>{4}));
  EXPECT_EQ(surveyed({}), (std::vector<int>{}));
  EXPECT_EQ(surveyed({1, 4}), (std::vector<int>{1, 4}));
  engine.Destroy(*parts[4]);
  Step(1);
  std::vector<run::Hazard> hazards;
  run::SurveyTrack(*director, hazards);
  ASSERT_EQ(hazards.size(), 1u);
  EXPECT_FLOAT_EQ(hazards[0].zNear, 12.5f);
}

}  // namespace

namespace {

// With nothing in the way the bot goes over to the lane of the coins ahead, wherever their set puts them.
class BotGoesForCoins : public TrackTest, public ::testing::WithParamInterface<int> {};

TEST_P(BotGoesForCoins, OnAnEmptyTrack) {
  const int lane = GetParam();
  run::AttachAutoplayBot(engine);
  director->isEndAn = true;
  director->Speed = 20.0f;
  Spawn(scenes::kCoinSetPool, 25.0f, lane);
  for (int frame = 0; frame < 40; ++frame) {
    Step(1, kFrame);
    Scroll(20.0f, kFrame);
  }
  EXPECT_EQ(runner->Lane, lane);
}

INSTANTIATE_TEST_SUITE_P(Lanes, BotGoesForCoins, ::testing::Values(0, 2));

}  // namespace
