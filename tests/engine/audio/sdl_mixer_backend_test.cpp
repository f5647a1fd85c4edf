#include "engine/audio/sdl_mixer_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/log.h"
#include "test_clips.h"

namespace engine {
namespace {

// SDL's dummy driver consumes audio like a device without needing one, so the real mixer runs here.
class SdlMixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend = SdlMixerBackend::Open();
    if (!backend) GTEST_SKIP() << "SDL_mixer could not open even the dummy audio driver";
  }
  std::unique_ptr<SdlMixerBackend> backend;
};

TEST_F(SdlMixerBackendTest, MoreOneShotsThanChannelsAllPlayTogether) {
  const ClipRef coin = test_clips::Tone("Coin", 0.2F);
  const int channelsAtStart = backend->channelCount();
  std::vector<VoiceId> voices;
  for (int i = 0; i < channelsAtStart + 5; ++i) voices.push_back(backend->Start(coin, 1.0F, false));

  EXPECT_GT(backend->channelCount(), channelsAtStart);
  for (VoiceId v : voices) {
    ASSERT_NE(v, 0U);
    EXPECT_TRUE(backend->IsPlaying(v)) << "voice " << v << " was cut off";
  }
}

TEST_F(SdlMixerBackendTest, StopEndsOnlyThatVoice) {
  const ClipRef music = test_clips::Tone("Music", 2.0F);
  const VoiceId a = backend->Start(music, 0.5F, true);
  const VoiceId b = backend->Start(music, 0.5F, true);
  backend->Stop(a);
  backend->Update(0.016F);
  EXPECT_FALSE(backend->IsPlaying(a));
  EXPECT_TRUE(backend->IsPlaying(b));
}

TEST_F(SdlMixerBackendTest, AnAudioSystemCanSwitchToTheDevice) {
  backend.reset();  // one device at a time
  AudioSystem system;
  ASSERT_TRUE(UseSdlAudioDevice(system));
  EXPECT_EQ(system.backend().name(), "SDL_mixer");
  const VoiceId voice = system.Play(test_clips::Tone("Click", 0.1F), AudioGroup::SoundEffects, 1.0F, false);
  EXPECT_TRUE(system.IsPlaying(voice));
}

}  // namespace
}  // namespace engine
