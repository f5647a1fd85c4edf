/*
 * Runs AudioSource components inside a real Engine whose audio goes to the null backend. Engine
 * frames move the clock, and the backend's history of voices shows what was started, at what gain,
 * and whether it was cut off.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_service.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "test_clips.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() { Log::SetEcho(false); }
  // The cast is unchecked: it relies on a fresh Engine's audio service using the null backend.
  NullAudioBackend& Null() {
    return static_cast<NullAudioBackend&>(engine.Service<AudioService>().system().backend());
  }
  Engine engine;
  const ClipRef swish = test_clips::Tone("Swish", 0.3F, 300.0);
  const ClipRef jump = test_clips::Tone("Jump", 0.4F, 500.0);
  const ClipRef coin = test_clips::Tone("Coin", 0.2F, 900.0);
  const ClipRef music = test_clips::Tone("Music", 2.0F, 220.0);
};

TEST_F(AudioSourceTest, RunnerSoundsOverlapOnOneSource) {
  AudioSource& source = engine.CreateObject("Runner").AddComponent<AudioSource>();
  source.PlayOneShot(swish);
  engine.Frame(0.1F);
  source.PlayOneShot(jump);
  engine.Frame(0.1F);
  source.PlayOneShot(coin);
  // 0.25 s have passed, so the 0.3 s swish is still sounding along with the two later clips.
  engine.Frame(0.05F);
  EXPECT_EQ(Null().playingCount(), 3);
  // Another 1.2 s outlasts the three clips; they must end by running out, not by being stopped.
  for (int i = 0; i < 60; ++i) engine.Frame(0.02F);
  for (const NullVoice& v : Null().history()) EXPECT_FALSE(v.stopped) << v.clip->name;
}

TEST_F(AudioSourceTest, MusicPlaysOnEnableInTheMusicGroup) {
  GameObject& bgm = engine.CreateObject("GameBGM");
  // Deactivated before the component is added, so that playback waits for SetActive(true) below.
  bgm.SetActive(false);
  bgm.AddComponent<AudioSource>(music, AudioGroup::Music, true, true);
  EXPECT_TRUE(Null().history().empty());
  engine.Service<AudioService>().mixer().SetFloat("BGM", -6.0F);
  bgm.SetActive(true);
  ASSERT_EQ(Null().history().size(), 1U);
  // The level set before the start applies to the new voice: 10^(-6/20) is about 0.501.
  EXPECT_NEAR(Null().history()[0].gain, 0.501F, 1e-3F);
  EXPECT_TRUE(Null().history()[0].loop);

  bgm.SetActive(false);  // hiding the object silences it
  EXPECT_EQ(Null().playingCount(), 0);
}

TEST_F(AudioSourceTest, TheMixerParameterReachesAPlayingSource) {
  AudioSource& source = engine.CreateObject("Bar").AddComponent<AudioSource>(coin);
  source.Play();
  engine.Service<AudioService>().mixer().SetFloat("SE", -80.0F);
  EXPECT_EQ(Null().history()[0].gain, 0.0F);
  EXPECT_TRUE(source.isPlaying());  // silent, not stopped
}

}  // namespace
}  // namespace engine
