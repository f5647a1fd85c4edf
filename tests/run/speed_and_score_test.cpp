/*
 * Checks the two pure formulas behind the run's display and pace, without an engine: the speed
 * from time, acceleration and bonus, and the score as whole-number text. Each table row is one
 * call with its expected result.
 */
#include "run/speed_and_score.h"

#include <gtest/gtest.h>

namespace {

struct SpeedCase {
  float plusSpeed;
  float localTime;
  float expected;
};

class RunSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

// The rows fit 20 + plusSpeed + acceleration × time / 60: at 30 s, 6 × 30 / 60 adds 3. The row at
// 600 s gives 80, so there is no cap up to that speed.
TEST_P(RunSpeedTest, FollowsTimeAccelerationAndBonus) {
  const SpeedCase c = GetParam();
  EXPECT_FLOAT_EQ(run::RunSpeed(c.plusSpeed, c.localTime, 6.0f), c.expected);
}

// 30 s in with acceleration 6: 23 plain, 28 with a speed-up, 38 with the King item as well.
INSTANTIATE_TEST_SUITE_P(ThirtySecondsIn, RunSpeedTest,
                         ::testing::Values(SpeedCase{0, 0, 20}, SpeedCase{0, 30, 23}, SpeedCase{5, 30, 28},
                                           SpeedCase{15, 30, 38}, SpeedCase{0, 600, 80}));

struct ScoreCase {
  float score;
  const char* shown;
};

class ScoreTextTest : public ::testing::TestWithParam<ScoreCase> {};

// Any fraction counts as a full point, so 0.01 shows 1, while whole scores such as 200 stay as
// they are.
TEST_P(ScoreTextTest, IsRoundedUpWithoutDecimals) {
  EXPECT_EQ(run::ScoreText(GetParam().score), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Scores, ScoreTextTest,
                         ::testing::Values(ScoreCase{0.0f, "0"}, ScoreCase{199.2f, "200"}, ScoreCase{200.0f, "200"},
                                           ScoreCase{999.5f, "1000"}, ScoreCase{0.01f, "1"},
                                           ScoreCase{123456.7f, "123457"}));

// The old text is longer than the new one, so leftovers would show if WriteScore appended or
// overwrote only the start.
TEST(ScoreText, ReusesTheCallersBuffer) {
  std::string out = "old text that is long";
  run::WriteScore(57.3f, out);
  EXPECT_EQ(out, "58");
}

}  // namespace
