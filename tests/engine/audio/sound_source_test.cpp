/*
 * Checks SoundSource, which has one main voice for Play and Stop and any number of one-shots
 * beside it. The sources play through an AudioSystem on the null backend, whose history lists the
 * voices in starting order. Gains are the product of source volume, one-shot scale and mixer
 * level, and they change while a voice plays.
 */
#include "engine/audio/sound_source.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/null_audio_backend.h"

namespace engine {
namespace {

// At 1000 Hz mono a clip has 1000 samples per second of length, so 0.4 s is 400.
ClipRef Clip(const char* name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = 1000;
  clip->channels = 1;
  clip->samples.assign(static_cast<std::size_t>(seconds * 1000.0F), 0.25F);
  return clip;
}

class SoundSourceTest : public ::testing::Test {
 protected:
  SoundSourceTest() {
    auto backend = std::make_unique<NullAudioBackend>();
    // Kept before the move: the system owns the backend, so this pointer is good for as long as
    // system lives.
    null = backend.get();
    system = std::make_unique<AudioSystem>(std::move(backend));
  }

  void Advance(float seconds) { system->Update(seconds); }

  // The index is the order of starting, and at() throws if no such voice exists.
  [[nodiscard]] const NullVoice& Voice(std::size_t index) const { return null->history().at(index); }

  NullAudioBackend* null = nullptr;
  std::unique_ptr<AudioSystem> system;
  ClipRef jump = Clip("Jump", 0.4F);
  ClipRef coin = Clip("Coin", 0.5F);
  ClipRef music = Clip("MusicLoop", 2.0F);
};

TEST_F(SoundSourceTest, OneShotsOverlapAndEachPlaysToItsEnd) {
  SoundSource source(system.get());
  source.PlayOneShot(jump);
  Advance(0.1F);
  source.PlayOneShot(coin);
  Advance(0.1F);
  source.PlayOneShot(coin);
  Advance(0.1F);

  ASSERT_EQ(null->history().size(), 3U);
  // At 0.3 s the 0.4 s jump is still sounding, as are the coins started at 0.1 and 0.2.
  EXPECT_EQ(null->playingCount(), 3);
  EXPECT_EQ(source.playingOneShots(), 3);

  Advance(2.0F);
  for (const NullVoice& v : null->history()) {
    EXPECT_FALSE(v.stopped) << v.clip->name << " was cut off";
    // The 2 s step overshoots the ends, yet the played time must stop at the clip's length.
    EXPECT_DOUBLE_EQ(v.played, v.clip->length()) << v.clip->name;
  }
  // Compared loosely, because the clock is a sum of float steps.
  EXPECT_NEAR(Voice(1).startedAt, 0.1, 1e-6);
  EXPECT_NEAR(Voice(2).startedAt, 0.2, 1e-6);
}

TEST_F(SoundSourceTest, PlayAndStopLeaveOneShotsAlone) {
  SoundSource source(system.get());
  source.SetClip(music);
  source.SetLoop(true);
  source.PlayOneShot(coin);
  source.Play();
  source.Play();  // restarts the main voice only
  Advance(0.1F);
  source.Stop();
  // 0.7 s in total is enough for the 0.5 s coin to play out after the main voice was stopped.
  Advance(0.6F);

  ASSERT_EQ(null->history().size(), 3U);
  EXPECT_FALSE(Voice(0).stopped);  // the coin played out
  EXPECT_DOUBLE_EQ(Voice(0).played, 0.5);
  EXPECT_TRUE(Voice(1).stopped);  // the first Play, restarted by the second
  EXPECT_TRUE(Voice(2).stopped);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(SoundSourceTest, PlayRestartsTheMainVoice) {
  SoundSource source(system.get());
  source.SetClip(jump);
  source.Play();
  Advance(0.2F);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  // 0.5 s after the first Play, so the clip would have ended by now without the restart.
  Advance(0.3F);
  EXPECT_TRUE(source.isPlaying());  // 0.3 s into the restart of a 0.4 s clip
  Advance(0.2F);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(SoundSourceTest, VolumeAndMixerMultiplyIntoEveryVoice) {
  SoundSource effects(system.get());
  SoundSource bgm(system.get());
  bgm.SetGroup(AudioGroup::Music);
  bgm.SetClip(music);
  bgm.SetLoop(true);

  effects.SetVolume(0.5F);
  effects.PlayOneShot(coin, 0.5F);
  bgm.Play();
  // Source volume 0.5 times one-shot scale 0.5.
  EXPECT_FLOAT_EQ(Voice(0).gain, 0.25F);
  EXPECT_FLOAT_EQ(Voice(1).gain, 1.0F);

  system->mixer().SetFloat("SE", -6.0F);
  // -6 dB is a factor of about 0.501, so the gain falls from 0.25 to about 0.125.
  EXPECT_NEAR(Voice(0).gain, 0.25F * 0.501F, 1e-3F);  // a playing voice follows the slider at once
  EXPECT_FLOAT_EQ(Voice(1).gain, 1.0F);

  system->mixer().SetFloat("BGM", -80.0F);
  EXPECT_EQ(Voice(1).gain, 0.0F);

  bgm.SetVolume(0.4F);  // what the run's game over does to the music
  EXPECT_EQ(Voice(1).gain, 0.0F);
  // The volume set during silence was remembered: raising the mixer to 0 dB brings it out as 0.4.
  system->mixer().SetFloat("BGM", 0.0F);
  EXPECT_FLOAT_EQ(Voice(1).gain, 0.4F);

  // Undoes the source volume, leaving scale 0.5 times the mixer's 0.501, about 0.25.
  effects.SetVolume(1.0F);
  EXPECT_NEAR(Voice(0).gain, 0.5F * 0.501F, 1e-3F);  // the one-shot keeps its own scale
}

TEST_F(SoundSourceTest, DestroyingTheSourceSilencesIt) {
  {
    SoundSource source(system.get());
    source.SetClip(music);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(coin);
  }
  EXPECT_EQ(null->playingCount(), 0);
}

TEST_F(SoundSourceTest, WithoutASystemNothingHappens) {
  // Made without a system, so the calls must be harmless and the fixture's backend must see no
  // voice.
  SoundSource source;
  source.SetClip(jump);
  source.Play();
  source.PlayOneShot(coin);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.playingOneShots(), 0);
  EXPECT_TRUE(null->history().empty());
}

}  // namespace
}  // namespace engine
