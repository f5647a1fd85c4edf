/*
 * Measures the sounds of the shared SoundBank instead of comparing them with stored recordings.
 * Small helpers turn a clip's samples into RMS, peak and decibel figures, and the tests hold those
 * against limits for length, loudness, stereo side and mix. The two parameterised suites look
 * clips up by name through Find, while the mix, swish and ending tests read the bank's members
 * directly. Samples are interleaved, so the index arithmetic throughout is frame times channel
 * count plus channel.
 */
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
  // The end is clamped to the clip, so a window that runs over is averaged over the frames that
  // exist: first 90 and count 20 in a stereo clip of 100 frames reads frames 90 to 99, which makes
  // n 20.
  for (std::size_t f = first; f < std::min(first + count, clip.frames()); ++f) {
    for (int c = 0; c < clip.channels; ++c) {
      const double s = clip.Sample(f * static_cast<std::size_t>(clip.channels) + static_cast<std::size_t>(c));
      sum += s * s;
      ++n;
    }
  }
  // With no frames in the window, as when first lies at or past the end, n stays 0 and the result
  // is 0 rather than a division by zero.
  return n > 0 ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

// Both bounds are inclusive. The unnamed namespace keeps this type apart from the ClipCase of the
// astronaut clip tests when both are linked into one program.
struct ClipCase {
  std::string name;
  float minSeconds, maxSeconds;
};

class EveryClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(EveryClip, IsAudibleInRangeAndOfItsLength) {
  const ClipRef clip = SoundBank::Get().Find(GetParam().name);
  // An assertion, not an expectation, because the lines below dereference the clip.
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, GetParam().name);
  EXPECT_EQ(clip->channels, 2);
  EXPECT_GE(clip->length(), GetParam().minSeconds);
  EXPECT_LE(clip->length(), GetParam().maxSeconds);
  EXPECT_GT(Rms(*clip, 0, clip->frames()), 0.02) << "too quiet to hear";
  for (std::size_t i = 0; i < clip->sampleCount(); ++i) {
    const float s = clip->Sample(i);
    // Assertions stop at the first bad sample; expectations would report a broken clip once per
    // sample.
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
                                           ClipCase{"Land", 0.1F, 0.6F}, ClipCase{"Slide", 0.2F, 1.0F},
                                           ClipCase{"RoverHum", 0.5F, 3.0F},
                                           ClipCase{"BoulderRumble", 0.5F, 3.0F},
                                           ClipCase{"MusicLoop", 16.0F, 30.0F},
                                           ClipCase{"RunMusicLoop", 10.0F, 30.0F}),
                         [](const auto& info) { return info.param.name; });

TEST(SoundBank, OneOffSoundsEndInSilenceSoTheyNeverClick) {
  const SoundBank& bank = SoundBank::Get();
  for (const ClipRef& clip :
       {bank.laneSwishLeft, bank.jump, bank.coin, bank.item, bank.crash, bank.breakSound, bank.buttonClick,
        bank.land, bank.slide, bank.roverHum, bank.boulderRumble}) {
    // In a stereo clip the last two samples are the right and left of the final frame. Both must
    // be close to zero, since a cut from a louder value to silence is heard as a click.
    EXPECT_LT(std::abs(clip->Sample(clip->sampleCount() - 1)), 1e-3F) << clip->name;
    EXPECT_LT(std::abs(clip->Sample(clip->sampleCount() - 2)), 1e-3F) << clip->name;
  }
}

TEST(SoundBank, SwishesTravelTowardsTheirSide) {
  const SoundBank& bank = SoundBank::Get();
  // Sums the squares of one channel over the last quarter of the clip, frames 750 to 999 of 1000.
  // The factor 2 in the index relies on the clip being stereo.
  auto lateEnergy = [](const AudioClip& clip, int channel) {
    double sum = 0.0;
    for (std::size_t f = clip.frames() * 3 / 4; f < clip.frames(); ++f) {
      const double s = clip.Sample(2 * f + static_cast<std::size_t>(channel));
      sum += s * s;
    }
    return sum;
  };
  // Channel 0 is left and channel 1 is right. Twice the energy is a lead of about 3 dB for the
  // side the swish ends on.
  EXPECT_GT(lateEnergy(*bank.laneSwishRight, 1), 2.0 * lateEnergy(*bank.laneSwishRight, 0));
  EXPECT_GT(lateEnergy(*bank.laneSwishLeft, 0), 2.0 * lateEnergy(*bank.laneSwishLeft, 1));
}

// The loudest stretch of a clip: the RMS of its loudest 50 ms window.
double LoudestRms(const AudioClip& clip) {
  // A twentieth of a second in frames: 2205 at a sample rate of 44100.
  const auto window = static_cast<std::size_t>(clip.sampleRate / 20);
  double loudest = 0.0;
  // Windows advance by half their length, so a burst split by the edge of one window sits nearer
  // the middle of the next. Only whole windows count, and a clip shorter than one gives 0.
  for (std::size_t f = 0; f + window <= clip.frames(); f += window / 2) loudest = std::max(loudest, Rms(clip, f, window));
  return loudest;
}

double Peak(const AudioClip& clip) {
  float peak = 0.0F;
  for (std::size_t i = 0; i < clip.sampleCount(); ++i) peak = std::max(peak, std::abs(clip.Sample(i)));
  return peak;
}

// The factor is 20 because the ratios compare amplitudes, not energies: a ratio of 2 is about 6
// dB, and equal levels give 0.
double Decibels(double ratio) { return 20.0 * std::log10(ratio); }

// With both groups at 0 dB no effect stands out of the music by more than 3 dB, neither at its peak nor
// over its loudest 50 ms, and the music of the run is about as loud as the lobby's.
TEST(SoundBank, TheMixKeepsEveryEffectWithinAFewDecibelsOfTheMusic) {
  const SoundBank& bank = SoundBank::Get();
  // The quieter of the two loops is the reference, so an effect that passes fits over either. The
  // limit of 3 dB allows a peak about 1.41 times that of the music.
  const double musicPeak = std::min(Peak(*bank.musicLoop), Peak(*bank.runMusicLoop));
  const double musicLoudest = std::min(LoudestRms(*bank.musicLoop), LoudestRms(*bank.runMusicLoop));
  for (const ClipRef& clip : {bank.laneSwishLeft, bank.laneSwishRight, bank.jump, bank.coin, bank.item, bank.crash,
                              bank.breakSound, bank.buttonClick, bank.land, bank.slide, bank.roverHum,
                              bank.boulderRumble}) {
    EXPECT_LE(Decibels(Peak(*clip) / musicPeak), 3.0) << clip->name << " peaks over the music";
    EXPECT_LE(Decibels(LoudestRms(*clip) / musicLoudest), 3.0) << clip->name << " is louder than the music";
  }
  EXPECT_NEAR(Decibels(LoudestRms(*bank.runMusicLoop) / LoudestRms(*bank.musicLoop)), 0.0, 3.0);
}

class EveryLoop : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryLoop, LoopsWithoutASeam) {
  const AudioClip& music = *SoundBank::Get().Find(GetParam());
  const std::size_t frames = music.frames();
  const auto channels = static_cast<std::size_t>(music.channels);

  // Every step from one sample to the next inside the loop, per channel.
  std::vector<float> steps;
  // Starts at the second frame because each step looks back one frame; 10 stereo frames give 18
  // steps.
  for (std::size_t f = 1; f < frames; ++f)
    for (std::size_t c = 0; c < channels; ++c)
      steps.push_back(std::abs(music.Sample(f * channels + c) - music.Sample((f - 1) * channels + c)));
  std::sort(steps.begin(), steps.end());
  // The 99th percentile, for example index 198 of 200 sorted steps. Taking the maximum instead
  // would let one sharp attack in the music excuse an equally large jump at the seam.
  const float typicalLargeStep = steps[steps.size() * 99 / 100];

  for (std::size_t c = 0; c < channels; ++c) {
    // The step a looping voice makes from the last frame back to the first.
    const float seam = std::abs(music.Sample(c) - music.Sample((frames - 1) * channels + c));
    EXPECT_LE(seam, typicalLargeStep) << "channel " << c << " jumps where the loop repeats";
  }
  // ... and it is not hidden by fading out: the music plays on through the join.
  const auto tenth = static_cast<std::size_t>(music.sampleRate / 10);
  // A loop that faded to silence at both ends would pass the seam check trivially, so the tenth of
  // a second on each side of the join must still carry sound.
  EXPECT_GT(Rms(music, frames - tenth, tenth), 0.03);
  EXPECT_GT(Rms(music, 0, tenth), 0.03);
}

INSTANTIATE_TEST_SUITE_P(Music, EveryLoop, ::testing::Values("MusicLoop", "RunMusicLoop"),
                         [](const auto& info) { return info.param; });

TEST(SoundBank, UnknownNameLogsTheKnownClips) {
  // The captured log is shared static state, so it is emptied first; otherwise lines from an
  // earlier test could satisfy the checks below.
  Log::SetEcho(false);
  Log::ClearCaptured();
  EXPECT_EQ(SoundBank::Get().Find("Explosion"), nullptr);
  EXPECT_TRUE(Log::Contains("Explosion"));
  EXPECT_TRUE(Log::Contains("ButtonClick"));
}

}  // namespace
}  // namespace content
