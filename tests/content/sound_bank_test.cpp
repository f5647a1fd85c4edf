#include "content/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace content {
namespace {

using namespace engine;

// Root mean square over frames [first, first + count) of both channels.
double Rms(const AudioClip& clip, std::size_t first, std::size_t count) {
  double sum = 0.0;
  std::size_t n = 0;
  for (std::size_t f = first; f < std::min(first + count, clip.frames()); ++f) {
    for (int c = 0; c < clip.channels; ++c) {
      const double s =
          clip.samples[f * static_cast<std::size_t>(clip.channels) + static_cast<std::size_t>(c)];
      sum += s * s;
      ++n;
    }
  }
  return n > 0 ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

struct ClipCase {
  std::string name;
  float minSeconds, maxSeconds;
};

class EveryClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(EveryClip, IsAudibleInRangeAndOfItsLength) {
  const ClipRef clip = SoundBank::Get().Find(GetParam().name);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, GetParam().name);
  EXPECT_EQ(clip->channels, 2);
  EXPECT_GE(clip->length(), GetParam().minSeconds);
  EXPECT_LE(clip->length(), GetParam().maxSeconds);
  EXPECT_GT(Rms(*clip, 0, clip->frames()), 0.02) << "too quiet to hear";
  for (float s : clip->samples) {
    ASSERT_TRUE(std::isfinite(s));
    ASSERT_LE(std::abs(s), 1.0F);
  }
}

INSTANTIATE_TEST_SUITE_P(Bank, EveryClip,
                         ::testing::Values(ClipCase{"LaneSwishLeft", 0.1F, 0.6F},
                                           ClipCase{"LaneSwishRight", 0.1F, 0.6F},
                                           ClipCase{"Jump", 0.1F, 0.8F}, ClipCase{"Coin", 0.1F, 0.8F},
                                           ClipCase{"Item", 0.2F, 1.5F}, ClipCase{"Crash", 0.3F, 2.0F},
                                           ClipCase{"Break", 0.2F, 1.5F},
                                           ClipCase{"ButtonClick", 0.02F, 0.2F},
                                           ClipCase{"MusicLoop", 16.0F, 30.0F}),
                         [](const auto& info) { return info.param.name; });

TEST(SoundBank, OneOffSoundsEndInSilenceSoTheyNeverClick) {
  const SoundBank& bank = SoundBank::Get();
  for (const ClipRef& clip :
       {bank.laneSwishLeft, bank.jump, bank.coin, bank.item, bank.crash, bank.breakSound, bank.buttonClick}) {
    EXPECT_LT(std::abs(clip->samples[clip->samples.size() - 1]), 1e-3F) << clip->name;
    EXPECT_LT(std::abs(clip->samples[clip->samples.size() - 2]), 1e-3F) << clip->name;
  }
}

TEST(SoundBank, SwishesTravelTowardsTheirSide) {
  const SoundBank& bank = SoundBank::Get();
  auto lateEnergy = [](const AudioClip& clip, int channel) {
    double sum = 0.0;
    for (std::size_t f = clip.frames() * 3 / 4; f < clip.frames(); ++f) {
      const double s = clip.samples[2 * f + static_cast<std::size_t>(channel)];
      sum += s * s;
    }
    return sum;
  };
  EXPECT_GT(lateEnergy(*bank.laneSwishRight, 1), 2.0 * lateEnergy(*bank.laneSwishRight, 0));
  EXPECT_GT(lateEnergy(*bank.laneSwishLeft, 0), 2.0 * lateEnergy(*bank.laneSwishLeft, 1));
}

TEST(SoundBank, MusicLoopsWithoutASeam) {
  const AudioClip& music = *SoundBank::Get().musicLoop;
  const std::size_t frames = music.frames();
  const auto channels = static_cast<std::size_t>(music.channels);

  // Every step from one sample to the next inside the loop, per channel.
  std::vector<float> steps;
  for (std::size_t f = 1; f < frames; ++f)
    for (std::size_t c = 0; c < channels; ++c)
      steps.push_back(std::abs(music.samples[f * channels + c] - music.samples[(f - 1) * channels + c]));
  std::sort(steps.begin(), steps.end());
  const float typicalLargeStep = steps[steps.size() * 99 / 100];

  for (std::size_t c = 0; c < channels; ++c) {
    const float seam = std::abs(music.samples[c] - music.samples[(frames - 1) * channels + c]);
    EXPECT_LE(seam, typicalLargeStep) << "channel " << c << " jumps where the loop repeats";
  }
  // ... and it is not hidden by fading out: the music plays on through the join.
  const auto tenth = static_cast<std::size_t>(music.sampleRate / 10);
  EXPECT_GT(Rms(music, frames - tenth, tenth), 0.03);
  EXPECT_GT(Rms(music, 0, tenth), 0.03);
}

TEST(SoundBank, UnknownNameLogsTheKnownClips) {
  Log::SetEcho(false);
  Log::ClearCaptured();
  EXPECT_EQ(SoundBank::Get().Find("Explosion"), nullptr);
  EXPECT_TRUE(Log::Contains("Explosion"));
  EXPECT_TRUE(Log::Contains("ButtonClick"));
}

}  // namespace
}  // namespace content
