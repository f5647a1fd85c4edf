#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_service.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() { Log::SetEcho(false); }
  NullAudioBackend& Null() {
    return static_cast<NullAudioBackend&>(engine.Service<AudioService>().system().backend());
  }
  Engine engine;
  const SoundBank& bank = SoundBank::Get();
};

TEST_F(AudioSourceTest, RunnerSoundsOverlapOnOneSource) {
  AudioSource& source = engine.CreateObject("Runner").AddComponent<AudioSource>();
  source.PlayOneShot(bank.laneSwishRight);
  engine.Frame(0.1F);
  source.PlayOneShot(bank.jump);
  engine.Frame(0.1F);
  source.PlayOneShot(bank.coin);
  engine.Frame(0.05F);
  EXPECT_EQ(Null().playingCount(), 3);
  for (int i = 0; i < 60; ++i) engine.Frame(0.02F);
  for (const NullVoice& v : Null().history()) EXPECT_FALSE(v.stopped) << v.clip->name;
}

TEST_F(AudioSourceTest, MusicPlaysOnEnableInTheMusicGroup) {
  GameObject& bgm = engine.CreateObject("GameBGM");
  bgm.SetActive(false);
  bgm.AddComponent<AudioSource>(bank.musicLoop, AudioGroup::Music, true, true);
  EXPECT_TRUE(Null().history().empty());
  engine.Service<AudioService>().mixer().SetFloat("BGM", -6.0F);
  bgm.SetActive(true);
  ASSERT_EQ(Null().history().size(), 1U);
  EXPECT_NEAR(Null().history()[0].gain, 0.501F, 1e-3F);
  EXPECT_TRUE(Null().history()[0].loop);

  bgm.SetActive(false);  // hiding the object silences it
  EXPECT_EQ(Null().playingCount(), 0);
}

TEST_F(AudioSourceTest, TheMixerParameterReachesAPlayingSource) {
  AudioSource& source = engine.CreateObject("Bar").AddComponent<AudioSource>(bank.item);
  source.Play();
  engine.Service<AudioService>().mixer().SetFloat("SE", -80.0F);
  EXPECT_EQ(Null().history()[0].gain, 0.0F);
  EXPECT_TRUE(source.isPlaying());  // silent, not stopped
}

}  // namespace
}  // namespace engine
