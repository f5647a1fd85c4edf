#include "engine/audio/null_audio_backend.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

ClipRef SilentClip(float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "test";
  clip->sampleRate = 1000;
  clip->channels = 1;
  clip->samples.assign(static_cast<std::size_t>(seconds * 1000.0F), 0.0F);
  return clip;
}

TEST(NullAudioBackend, AVoiceEndsWhenItsClipRunsOut) {
  NullAudioBackend backend;
  const VoiceId voice = backend.Start(SilentClip(0.5F), 1.0F, false);
  backend.Update(0.3F);
  EXPECT_TRUE(backend.IsPlaying(voice));
  backend.Update(0.3F);
  EXPECT_FALSE(backend.IsPlaying(voice));
  EXPECT_DOUBLE_EQ(backend.Find(voice)->played, 0.5);
  EXPECT_FALSE(backend.Find(voice)->stopped);
}

TEST(NullAudioBackend, ALoopPlaysOnUntilStopped) {
  NullAudioBackend backend;
  const VoiceId voice = backend.Start(SilentClip(0.5F), 1.0F, true);
  for (int i = 0; i < 10; ++i) backend.Update(0.25F);
  EXPECT_TRUE(backend.IsPlaying(voice));
  backend.Stop(voice);
  EXPECT_FALSE(backend.IsPlaying(voice));
  EXPECT_TRUE(backend.Find(voice)->stopped);
}

TEST(NullAudioBackend, NothingToPlayGivesNoVoice) {
  NullAudioBackend backend;
  EXPECT_EQ(backend.Start(nullptr, 1.0F, false), 0U);
  EXPECT_EQ(backend.Start(std::make_shared<AudioClip>(), 1.0F, false), 0U);
  EXPECT_TRUE(backend.history().empty());
}

}  // namespace
}  // namespace engine
