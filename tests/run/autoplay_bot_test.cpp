// The autoplay bot gets past each set of the obstacle table on its own: walls by changing lane, the
// others by jumping or sliding, at the run's starting speed and at twice that.

#include "run/autoplay_bot.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
