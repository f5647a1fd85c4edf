// The bot's replay of the runner gives the same answers with its shortcuts (the quiet approach found
// by halving, a replay's end taken from an earlier replay of the same list) as played step by step,
// for the questions the bot asks in a frame, in the order it asks them, over many tracks.

#include "run/autoplay_replay.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using run::BotReplay;
using run::Hazard;
using run::Passage;

// A lane's worth of sets ahead: crates to jump, bars to slide under, walls, one behind the other.
std::vector<Hazard> Track(std::mt19937& random) {
  std::uniform_real_distribution<float> gap(0.5f, 14.0f), length(0.4f, 3.0f);
  std::uniform_int_distribution<int> kind(0, 3), count(1, 4);
  std::vector<Hazard> track;
  float z = std::uniform_real_distribution<float>(-1.0f, 20.0f)(random);
  for (int i = count(random); i > 0; --i) {
    Hazard hz;
    hz.lane = 1;
    hz.zNear = z;
    hz.zFar = z + length(random);
    switch (kind(random)) {
      case 0: hz.bottom = 0.0f, hz.top = 1.0f; break;
      case 1: hz.bottom = 0.0f, hz.top = 2.4f; break;
      case 2: hz.bottom = 1.2f, hz.top = 3.0f; break;
      default: hz.bottom = 0.0f, hz.top = 4.0f; break;
    }
    hz.passage = run::PassageFor(hz.bottom, hz.top);
    track.push_back(hz);
    z = hz.zFar + gap(random);
  }
  return track;
}

TEST(BotReplay, ShortcutsAnswerAsTheStepByStepReplay) {
  std::mt19937 random(20261225);
  const std::vector<BotReplay::Start> starts{
      {0.0f, 0.0f, true, false}, {0.0f, -0.4f, true, true}, {0.0f, 0.0f, true, true},
      {1.5f, 0.3f, false, false}, {3.0f, -0.2f, false, false}, {0.15f, -0.6f, true, false}};
  int asked = 0, reused = 0, through = 0, lost = 0;
  for (int track = 0; track < 400; ++track) {
    const std::vector<Hazard> hazards = Track(random);
    for (const float speed : {1.5f, 18.0f, 27.5f, 41.0f}) {
      for (const float jumpPower : {0.67f, 0.8f}) {
        BotReplay quick(hazards, speed, jumpPower);
        for (const BotReplay::Start& start : starts) {
          for (int jumpAt = -1; jumpAt <= 12; ++jumpAt) {
            for (const auto first : {BotReplay::FirstStep::Auto, BotReplay::FirstStep::Drop}) {
              BotReplay slow(hazards, speed, jumpPower);
              slow.Shortcuts(false);
              const int expected = slow.StepsSurvived(start, jumpAt, first);
              ASSERT_EQ(quick.StepsSurvived(start, jumpAt, first), expected)
                  << "track " << track << " speed " << speed << " jump power " << jumpPower << " start h "
                  << start.h << " jumpAt " << jumpAt;
              ++asked;
              (expected > BotReplay::kSteps ? through : lost) += 1;
            }
          }
        }
        reused += quick.tailsReused();
      }
    }
  }
  // The cases reach both ends, and the shared ends were taken often enough to be tried.
  EXPECT_GT(through, asked / 10);
  EXPECT_GT(lost, asked / 10);
  EXPECT_GT(reused, asked / 20);
}

}  // namespace
