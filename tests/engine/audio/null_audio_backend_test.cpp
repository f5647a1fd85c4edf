/*
 * Checks the backend that plays nothing but keeps time: Start returns a voice id, Update moves the
 * voices on, and Find or history shows their state. A voice that runs out differs from one that
 * was stopped by its stopped flag. The long test compares thousands of voices with a simple model
 * kept beside them.
 */
#include "engine/audio/null_audio_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {
namespace {

// At 1000 Hz mono a length of 0.5 s is 500 samples, which keeps clips small and their lengths easy
// to work out.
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
  // The second step reaches 0.6 s, but the played time is held at the clip's 0.5 s.
  EXPECT_DOUBLE_EQ(backend.Find(voice)->played, 0.5);
  EXPECT_FALSE(backend.Find(voice)->stopped);
}

TEST(NullAudioBackend, ALoopPlaysOnUntilStopped) {
  NullAudioBackend backend;
  const VoiceId voice = backend.Start(SilentClip(0.5F), 1.0F, true);
  // 2.5 s is five passes through the 0.5 s clip.
  for (int i = 0; i < 10; ++i) backend.Update(0.25F);
  EXPECT_TRUE(backend.IsPlaying(voice));
  backend.Stop(voice);
  EXPECT_FALSE(backend.IsPlaying(voice));
  EXPECT_TRUE(backend.Find(voice)->stopped);
}

// Voices started, stopped and ended at every point of a long history, across the trims of its ended
// voices: each one's clock agrees with a plain account of its own starts, stops and steps.
TEST(NullAudioBackend, EveryVoiceKeepsItsOwnClockAcrossAThousandsLongHistory) {
  NullAudioBackend backend;
  // The model of one voice; it is updated by the same events as the backend and compared at the
  // end.
  struct Expected {
    VoiceId id;
    double length;
    bool loop;
    double played = 0;
    bool playing = true;
    bool stopped = false;
  };
  std::vector<Expected> expected;
  const ClipRef shortClip = SilentClip(0.05F), longClip = SilentClip(0.4F);
  const VoiceId music = backend.Start(longClip, 1.0F, true);
  expected.push_back({music, longClip->length(), true});
  // Starts 1, 2 or 3 voices a frame in turn, 18000 in all besides the music.
  for (int frame = 0; frame < 9000; ++frame) {
    for (int k = 0; k < 1 + frame % 3; ++k) {
      const bool isLong = (frame + k) % 5 == 0;
      const bool loop = frame % 997 == 0 && k == 0;
      const ClipRef& clip = isLong ? longClip : shortClip;
      expected.push_back({backend.Start(clip, 0.5F, loop), clip->length(), loop});
    }
    if (frame % 7 == 3) {  // stop a voice started a little earlier, playing or not
      // First reached at frame 3 with 8 entries, which gives index 3. The index is in range and
      // can't be the music at 0.
      Expected& e = expected[expected.size() - 5];
      backend.Stop(e.id);
      // Stopping a voice that has already run out must not mark it as stopped.
      if (e.playing) e.stopped = true;
      e.playing = false;
    }
    const float dt = 0.016F + 0.001F * static_cast<float>(frame % 4);
    backend.Update(dt);
    for (Expected& e : expected) {
      if (!e.playing) continue;
      e.played += dt;
      if (!e.loop && e.played >= e.length) {
        e.played = e.length;
        e.playing = false;
      }
    }
  }
  // Far below the 18001 voices started, so this fails if ended ones are kept for good.
  ASSERT_LT(backend.history().size(), 11000u) << "ended voices are trimmed";
  int checked = 0;
  for (const Expected& e : expected) {
    const NullVoice* v = backend.Find(e.id);
    if (v == nullptr) {
      EXPECT_FALSE(e.playing) << "only ended voices leave the history";
      continue;
    }
    ++checked;
    EXPECT_EQ(v->playing, e.playing) << e.id;
    EXPECT_EQ(v->stopped, e.stopped) << e.id;
    // Exact equality works because the model adds the same float steps to a double in the same
    // order; a backend that summed them differently could fail here.
    EXPECT_EQ(v->played, e.played) << e.id;
  }
  // Guards against a history trimmed so hard that the loop compared next to nothing.
  EXPECT_GT(checked, 1000);
  EXPECT_TRUE(backend.IsPlaying(music));
  const auto stillPlaying = [](const Expected& e) { return e.playing; };
  EXPECT_EQ(backend.playingCount(),
            static_cast<int>(std::count_if(expected.begin(), expected.end(), stillPlaying)));
}

TEST(NullAudioBackend, NothingToPlayGivesNoVoice) {
  NullAudioBackend backend;
  // Both a null clip and one without samples give id 0, the value for no voice, and leave no
  // history entry.
  EXPECT_EQ(backend.Start(nullptr, 1.0F, false), 0U);
  EXPECT_EQ(backend.Start(std::make_shared<AudioClip>(), 1.0F, false), 0U);
  EXPECT_TRUE(backend.history().empty());
}

}  // namespace
}  // namespace engine
