// Long clips are held as 16-bit samples: they must sound as their float synthesis does (within one step)
// and saturate, never wrap around, where the synthesis overshoots. A headless game's silent stand-ins
// are as long as the sounds they stand for and hold no samples at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace engine {
namespace {

// The size of one 16-bit step in float samples, used as the tolerance below.
constexpr double kStep = 1.0 / AudioClip::kPcm16Scale;

TEST(ToPcm16, RoundsToTheNearestStepAndSaturatesAtTheEnds) {
  struct Case {
    double in;
    std::int16_t out;
  };
  // The scale is 32767, so -1.0 gives -32767 and -32768 is reached by overshoot alone. 0.5 becomes
  // 16383.5 and rounds to 16384.
  const Case cases[] = {{0.0, 0},         {1.0, 32767},     {-1.0, -32767},     {0.4 * kStep, 0},
                        {0.6 * kStep, 1}, {-0.6 * kStep, -1}, {0.5, 16384},     {1.0001, 32767},
                        {1.7, 32767},     {-1.7, -32768},   {-1e9, -32768},     {1e9, 32767}};
  for (const Case& c : cases) EXPECT_EQ(synth::ToPcm16(c.in), c.out) << c.in;
}

// A loop with a chord in both channels, panned so that left and right differ.
synth::StereoBuffer Chord(int sampleRate) {
  // Half a second: at 8000 Hz that is 4000 frames, or 8000 samples over two channels.
  synth::StereoBuffer out(0.5, sampleRate, true);
  for (std::size_t i = 0; i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / out.rate();
    out.Add(static_cast<std::ptrdiff_t>(i), std::sin(synth::kTwoPi * 220.0 * t), -0.6);
    out.Add(static_cast<std::ptrdiff_t>(i), 0.7 * std::sin(synth::kTwoPi * 331.0 * t), 0.4);
  }
  return out;
}

// Renders one buffer in both formats, so any difference comes from the conversion and not from the
// synthesis.
TEST(Pcm16Clip, IsTheFloatSynthesisWithinOneStep) {
  const synth::StereoBuffer chord = Chord(8000);
  const ClipRef floats = chord.ToClip("Chord", 0.85);
  const ClipRef pcm = chord.ToClip("Chord", 0.85, synth::StereoBuffer::Format::Pcm16);

  EXPECT_TRUE(pcm->samples.empty()) << "the sound is held once, not twice";
  EXPECT_EQ(pcm->pcm16.size(), floats->samples.size());
  EXPECT_EQ(pcm->frames(), floats->frames());
  EXPECT_EQ(pcm->channels, floats->channels);
  EXPECT_EQ(pcm->sampleRate, floats->sampleRate);
  EXPECT_EQ(pcm->name, "Chord");

  double loudest = 0.0;
  for (std::size_t i = 0; i < floats->samples.size(); ++i) {
    ASSERT_NEAR(pcm->Sample(i), floats->samples[i], kStep) << "sample " << i;
    // Taken from the stored integers, so the peak check below doesn't depend on Sample.
    loudest = std::max(loudest, std::abs(static_cast<double>(pcm->pcm16[i])));
  }
  // 0.85 * 32767 is about 27852; one step is allowed for rounding.
  EXPECT_NEAR(loudest, 0.85 * AudioClip::kPcm16Scale, 1.0) << "scaled to its peak as the float clip is";
}

// Code that works from a clip's length must see no difference, so frames, sample count and seconds
// are compared with a real 0.5 s sound.
TEST(SilentClip, IsAsLongAsTheSoundItStandsForAndHoldsNoSamples) {
  const ClipRef sound = Chord(8000).ToClip("Chord", 0.85, synth::StereoBuffer::Format::Pcm16);
  const ClipRef silence = synth::SilentClip("Chord", 0.5, 8000);

  EXPECT_EQ(silence->frames(), sound->frames());
  EXPECT_EQ(silence->sampleCount(), sound->sampleCount());
  EXPECT_FLOAT_EQ(silence->length(), sound->length());
  EXPECT_EQ(silence->channels, 2);
  EXPECT_EQ(silence->sampleRate, 8000);
  EXPECT_TRUE(silence->pcm16.empty() && silence->samples.empty()) << "no memory for samples nothing reads";
  // Reads the first, middle and last positions: Sample must answer 0 there without indexing the
  // empty buffers.
  for (std::size_t i : {std::size_t{0}, silence->sampleCount() / 2, silence->sampleCount() - 1})
    EXPECT_EQ(silence->Sample(i), 0.0F) << "sample " << i;
}

TEST(Pcm16Clip, AnOvershootSaturatesInsteadOfChangingSign) {
  const synth::StereoBuffer chord = Chord(8000);
  // A peak of 1.3 scales to about 42597, which would wrap to -22939 in 16 bits: a loud click of
  // the opposite sign.
  const ClipRef floats = chord.ToClip("Hot", 1.3);
  const ClipRef pcm = chord.ToClip("Hot", 1.3, synth::StereoBuffer::Format::Pcm16);
  int clipped = 0;
  for (std::size_t i = 0; i < floats->samples.size(); ++i) {
    const float f = floats->samples[i];
    if (f >= 1.0F) {
      ASSERT_EQ(pcm->pcm16[i], 32767) << "sample " << i;
      ++clipped;
    } else if (f <= -1.0F) {
      ASSERT_EQ(pcm->pcm16[i], -32768) << "sample " << i;
      ++clipped;
    } else {
      // Samples within full scale must still follow the float clip, even though their neighbours
      // saturate.
      ASSERT_NEAR(pcm->Sample(i), f, kStep) << "sample " << i;
    }
  }
  // Without a clipped sample the two saturation branches would go untested and the test would pass
  // for nothing.
  EXPECT_GT(clipped, 0) << "the case must reach past full scale";
}

}  // namespace
}  // namespace engine
