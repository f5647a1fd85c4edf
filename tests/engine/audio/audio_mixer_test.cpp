/*
 * Checks the mixer's two named parameters, SE and BGM, which are set in decibels and read back as
 * such, while GroupGain gives the resulting linear factor for a group. Out-of-range values are
 * clamped and unknown names refused.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

TEST(AudioMixer, ExposesSEAndBGMAtFullLevel) {
  AudioMixer mixer;
  // Starting at -1 shows that GetFloat really wrote the zeros.
  float se = -1.0F, bgm = -1.0F;
  EXPECT_TRUE(mixer.GetFloat("SE", se));
  EXPECT_TRUE(mixer.GetFloat("BGM", bgm));
  EXPECT_EQ(se, 0.0F);
  EXPECT_EQ(bgm, 0.0F);
  EXPECT_EQ(mixer.GroupGain(AudioGroup::SoundEffects), 1.0F);
  EXPECT_EQ(mixer.GroupGain(AudioGroup::Music), 1.0F);
}

TEST(AudioMixer, EachParameterDrivesItsOwnGroup) {
  AudioMixer mixer;
  EXPECT_TRUE(mixer.SetFloat("BGM", -80.0F));
  EXPECT_EQ(mixer.GroupGain(AudioGroup::Music), 0.0F);
  EXPECT_EQ(mixer.GroupGain(AudioGroup::SoundEffects), 1.0F);
  // The gain is 10^(dB/20), so -20 gives 0.1.
  EXPECT_TRUE(mixer.SetFloat("SE", -20.0F));
  EXPECT_NEAR(mixer.GroupGain(AudioGroup::SoundEffects), 0.1F, 1e-6F);
}

TEST(AudioMixer, HoldsValuesWithinTheSliderRange) {
  AudioMixer mixer;
  float value = 0.0F;
  // Stored values are held to -80..20: -200 reads back as -80 and 50 as 20.
  mixer.SetFloat("SE", -200.0F);
  mixer.GetFloat("SE", value);
  EXPECT_EQ(value, -80.0F);
  mixer.SetFloat("SE", 50.0F);
  mixer.GetFloat("SE", value);
  EXPECT_EQ(value, 20.0F);
  mixer.SetFloat("SE", -12.5F);
  mixer.GetFloat("SE", value);
  EXPECT_EQ(value, -12.5F);
}

TEST(AudioMixer, UnknownParameterIsRefusedWithAWarning) {
  Log::SetEcho(false);
  Log::ClearCaptured();
  AudioMixer mixer;
  int changes = 0;
  mixer.SetListener([&] { ++changes; });
  EXPECT_FALSE(mixer.SetFloat("Master", -10.0F));
  float value = 123.0F;
  EXPECT_FALSE(mixer.GetFloat("Master", value));
  EXPECT_EQ(value, 123.0F);
  EXPECT_EQ(changes, 0);
  // One warning in total for the two refused calls, the set and the get.
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
  EXPECT_TRUE(Log::Contains("Master"));
}

}  // namespace
}  // namespace engine
