/*
 * Checks the conversions between decibels and linear gain in both directions. A table of levels
 * covers decibels to gain, with silence at -80 dB and below; separate tests cover NaN and the way
 * back.
 */
#include "engine/audio/decibels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// A tolerance of 0 demands the exact value, used where full level and silence must not be
// approximate.
struct LevelCase {
  float decibels;
  float gain;
  float tolerance;
};

class DecibelsToGainTable : public ::testing::TestWithParam<LevelCase> {};

TEST_P(DecibelsToGainTable, GivesTheAmplitudeFactor) {
  EXPECT_NEAR(DecibelsToGain(GetParam().decibels), GetParam().gain, GetParam().tolerance);
}

// Gain is 10^(dB/20): -79.9 gives 1.0116e-4, while -80 is cut to exactly 0 instead of 1e-4.
INSTANTIATE_TEST_SUITE_P(Levels, DecibelsToGainTable,
                         ::testing::Values(LevelCase{0.0F, 1.0F, 0.0F},       // full level, exactly
                                           LevelCase{-6.0F, 0.501F, 0.001F},  // about half the amplitude
                                           LevelCase{-20.0F, 0.1F, 1e-6F}, LevelCase{-40.0F, 0.01F, 1e-7F},
                                           LevelCase{-79.9F, 1.0116e-4F,
                                                     1e-7F},               // just above silence still sounds
                                           LevelCase{-80.0F, 0.0F, 0.0F},  // silent, exactly
                                           LevelCase{-120.0F, 0.0F, 0.0F}, LevelCase{6.0F, 1.995F, 0.001F}));

// NaN fails every ordered comparison, so a simple "at or below -80" test would let it through into
// the mix.
TEST(DecibelsToGain, NotANumberIsSilence) {
  EXPECT_EQ(DecibelsToGain(std::numeric_limits<float>::quiet_NaN()), 0.0F);
}

TEST(GainToDecibels, InvertsAndBottomsOutAtSilence) {
  // 20 * log10(0.5) is -6.0206. By the same formula 1e-9 would be -180, but it is held at the
  // silent level.
  EXPECT_NEAR(GainToDecibels(0.5F), -6.0206F, 1e-3F);
  EXPECT_EQ(GainToDecibels(1.0F), 0.0F);
  EXPECT_EQ(GainToDecibels(0.0F), kSilentDecibels);
  EXPECT_EQ(GainToDecibels(1e-9F), kSilentDecibels);
}

}  // namespace
}  // namespace engine
