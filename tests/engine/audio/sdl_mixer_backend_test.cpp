/*
 * Runs the SDL_mixer backend on SDL's dummy audio driver. Voices are started through the backend,
 * then judged by its own answers and, for the 16-bit clip, by looking at the chunks SDL_mixer
 * holds. The last test switches a whole AudioSystem over to the device.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/synth.h"

#include "engine/core/log.h"
#include "test_clips.h"

namespace engine {
namespace {

// SDL's dummy driver consumes audio like a device without needing one, so the real mixer runs here.
class SdlMixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // Must be set before Open, since SDL reads the driver's name when it starts its audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend = SdlMixerBackend::Open();
    // A skip in SetUp also keeps the test body from running, so the tests may use backend without
    // checking it.
    if (!backend) GTEST_SKIP() << "SDL_mixer could not open even the dummy audio driver";
  }
  std::unique_ptr<SdlMixerBackend> backend;
};

TEST_F(SdlMixerBackendTest, MoreOneShotsThanChannelsAllPlayTogether) {
  const ClipRef coin = test_clips::Tone("Coin", 0.2F);
  const int channelsAtStart = backend->channelCount();
  std::vector<VoiceId> voices;
  // Five more voices than channels, so the backend has to add channels rather than refuse a sound
  // or cut one off.
  for (int i = 0; i < channelsAtStart + 5; ++i) voices.push_back(backend->Start(coin, 1.0F, false));

  EXPECT_GT(backend->channelCount(), channelsAtStart);
  for (VoiceId v : voices) {
    ASSERT_NE(v, 0U);
    EXPECT_TRUE(backend->IsPlaying(v)) << "voice " << v << " was cut off";
  }
}

TEST_F(SdlMixerBackendTest, StopEndsOnlyThatVoice) {
  const ClipRef music = test_clips::Tone("Music", 2.0F);
  // Two voices share one clip, so stopping by clip instead of by voice would silence both.
  const VoiceId a = backend->Start(music, 0.5F, true);
  const VoiceId b = backend->Start(music, 0.5F, true);
  backend->Stop(a);
  backend->Update(0.016F);
  EXPECT_FALSE(backend->IsPlaying(a));
  EXPECT_TRUE(backend->IsPlaying(b));
}

// The chunk SDL_mixer plays on a channel that is playing, or null.
const Mix_Chunk* ChunkOn(int channel) { return Mix_Playing(channel) != 0 ? Mix_GetChunk(channel) : nullptr; }

TEST_F(SdlMixerBackendTest, A16BitClipReachesTheMixerAsLongAsItsFloatTwin) {
  const ClipRef floats = test_clips::Tone("Float", 0.5F);
  auto pcm = std::make_shared<AudioClip>();
  pcm->name = "Pcm16";
  pcm->sampleRate = floats->sampleRate;
  pcm->channels = floats->channels;
  // Uses the synthesiser's own conversion, so the two clips differ in sample format and not in
  // content.
  for (float s : floats->samples) pcm->pcm16.push_back(synth::ToPcm16(s));

  ASSERT_NE(backend->Start(floats, 1.0F, true), 0U);
  const VoiceId voice = backend->Start(pcm, 1.0F, true);
  ASSERT_NE(voice, 0U);
  EXPECT_TRUE(backend->IsPlaying(voice));

  std::vector<const Mix_Chunk*> chunks;
  // Idle channels are skipped, which leaves the two looping voices in channel order. The checks on
  // chunks[1] rely on the 16-bit clip, started second, being on the higher channel.
  for (int c = 0; c < backend->channelCount(); ++c)
    if (const Mix_Chunk* chunk = ChunkOn(c)) chunks.push_back(chunk);
  ASSERT_EQ(chunks.size(), 2U);
  // alen counts bytes after conversion to the device's format, so equal lengths mean neither
  // clip's size was misread.
  EXPECT_EQ(chunks[0]->alen, chunks[1]->alen) << "the same frames and channels either way";

  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  // The device may have opened with another format, and then a converted copy is expected. When it
  // matches, the chunk points into the clip's own samples, which must therefore stay alive and
  // unmoved while it plays.
  if (frequency == pcm->sampleRate && format == AUDIO_S16SYS && channels == pcm->channels) {
    EXPECT_EQ(chunks[1]->alen, pcm->pcm16.size() * sizeof(std::int16_t));
    EXPECT_EQ(static_cast<const void*>(chunks[1]->abuf), static_cast<const void*>(pcm->pcm16.data()))
        << "already in the device's format: played from the clip, not from a copy";
  }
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
