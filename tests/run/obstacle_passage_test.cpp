// Every set of the obstacle table that is not a wall can really be passed, by its jump or its slide,
// at the run's starting speed and at twice that; and each of them ends the run of a runner who does
// nothing. The runner, the sets and the physics are the game's own; only the scrolling is the test's.

#include <gtest/gtest.h>

#include <string>

#include "run/autoplay_bot.h"
#include "scenes/track_templates.h"
#include "track_fixture.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

enum class Action { Nothing, Jump, Slide };

class ObstaclePassageTest : public TrackTest {
 protected:
  // Scrolls one set from z = 25 past the runner at `speed`, acting when its front is `trigger` ahead.
  bool Survives(int poolNumber, float speed, Action action, float trigger) {
    engine::GameObject& set = Spawn(poolNumber, 25.0f);
    bool acted = false;
    for (int frame = 0; frame < 600 && set.transform().position().z > -12.0f; ++frame) {
      Step(1, kFrame);
      if (lost()) return false;
      Scroll(speed, kFrame);
      if (!acted && set.transform().position().z <= trigger) {
        acted = true;
        if (action == Action::Jump) runner->InputUp();
        if (action == Action::Slide) runner->InpuDown();
      }
    }
    return !lost();
  }
};

struct PassCase {
  std::string name;
  int pool;
  float speed;
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name << " at " << c.speed; }

class EveryPassableSet : public ObstaclePassageTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(EveryPassableSet, EndsTheRunOfARunnerWhoDoesNothing) {
  EXPECT_FALSE(Survives(GetParam().pool, GetParam().speed, Action::Nothing, 0.0f));
}

// Tries the action at fronts 0.8 to 14 units ahead, each time in a fresh track.
TEST_P(EveryPassableSet, IsPassedByItsJumpOrSlide) {
  const PassCase c = GetParam();
  const scenes::ObstacleChoice* choice = scenes::ChoiceOfPool(c.pool);
  ASSERT_NE(choice, nullptr);
  const Action action = choice->passage == run::Passage::Jump ? Action::Jump : Action::Slide;
  int passed = 0;
  for (float trigger = 0.8f; trigger < 14.0f; trigger += 0.4f) {
    ResetTrack();
    if (Survives(c.pool, c.speed, action, trigger)) ++passed;
  }
  EXPECT_GE(passed, 2) << c.name << " at speed " << c.speed;
}

std::vector<PassCase> PassableSets() {
  std::vector<PassCase> cases;
  for (const scenes::ObstacleChoice& c : scenes::kObstacleTable) {
    if (c.passage == run::Passage::Wall) continue;
    for (float speed : {20.0f, 40.0f}) cases.push_back({std::string(c.name), c.pool, speed});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, EveryPassableSet, ::testing::ValuesIn(PassableSets()),
                         [](const auto& info) {
                           return info.param.name + "_at_" + std::to_string(static_cast<int>(info.param.speed));
                         });

}  // namespace
