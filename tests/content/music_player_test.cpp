#include "content/music_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "content/sound_bank.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace content {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::ClipRef SomeLoop() {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "SomeLoop";
  clip->samples.assign(2 * 44100, 0.25F);
  return clip;
}

class MusicPlayerTest : public ::testing::Test {
 protected:
  MusicPlayerTest() { engine::Log::SetEcho(false); }
  const engine::NullAudioBackend& Backend() {
    return static_cast<engine::NullAudioBackend&>(engine.Service<engine::AudioService>().system().backend());
  }
  engine::Engine engine;
  engine::ClipRef made;  // what the fake music thread has made so far
};

// The scene is built and its frames run while the music is not made; the loop starts in the first frame
// after it is, at the volume set meanwhile, and plays once (the player does not start it again).
TEST_F(MusicPlayerTest, MusicThatIsNotMadeYetStartsInTheFirstFrameAfterItIs) {
  engine::GameObject& object = engine.CreateObject("GameBGM");
  engine::AudioSource& source = AddMusic(object, [this] { return made; });
  for (int frame = 0; frame < 5; ++frame) engine.Frame(kFrame);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(Backend().history().empty());
  source.SetVolume(0.35f);

  made = SomeLoop();
  engine.Frame(kFrame);
  ASSERT_TRUE(source.isPlaying());
  EXPECT_EQ(source.clip(), made);
  ASSERT_EQ(Backend().history().size(), 1u);
  const engine::NullVoice& voice = Backend().history().front();
  EXPECT_TRUE(voice.loop);
  EXPECT_FLOAT_EQ(voice.gain, 0.35f);
  EXPECT_EQ(source.group(), engine::AudioGroup::Music);

  for (int frame = 0; frame < 5; ++frame) engine.Frame(kFrame);
  EXPECT_EQ(Backend().history().size(), 1u);
  EXPECT_FALSE(object.GetComponent<MusicPlayer>()->enabled());
}

TEST_F(MusicPlayerTest, MusicAlreadyMadePlaysAtOnceWithoutAPlayer) {
  made = SomeLoop();
  engine::GameObject& object = engine.CreateObject("LobbyBGM");
  engine::AudioSource& source = AddMusic(object, [this] { return made; });
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.clip(), made);
  EXPECT_EQ(object.GetComponent<MusicPlayer>(), nullptr);
}

// A source turned off while the music was being made stays quiet; it plays the loop once turned on.
TEST_F(MusicPlayerTest, ASourceTurnedOffMeanwhileGetsTheLoopButStaysQuietUntilOn) {
  engine::GameObject& object = engine.CreateObject("GameBGM");
  engine::AudioSource& source = AddMusic(object, [this] { return made; });
  source.SetEnabled(false);
  made = SomeLoop();
  engine.Frame(kFrame);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.clip(), made);
  source.SetEnabled(true);
  EXPECT_TRUE(source.isPlaying());
}

// Where nothing plays the samples, effects and music are silence of the same clips: the same names,
// lengths, channels and sample rate as the synthesised ones, every sample zero, none held in memory.
TEST(SilentSounds, HaveTheSynthesisedClipsNamesLengthsAndFormat) {
  constexpr int kRate = 8000;  // a low rate keeps the synthesis short
  const SoundBank audible = SoundBank::Synthesize(kRate, SoundBank::Sound::Audible);
  const SoundBank silent = SoundBank::Synthesize(kRate, SoundBank::Sound::Silent);
  for (auto clip : {&SoundBank::laneSwishLeft, &SoundBank::laneSwishRight, &SoundBank::jump, &SoundBank::coin,
                    &SoundBank::item, &SoundBank::crash, &SoundBank::breakSound, &SoundBank::buttonClick,
                    &SoundBank::land, &SoundBank::slide, &SoundBank::roverHum, &SoundBank::boulderRumble,
                    &SoundBank::musicLoop, &SoundBank::runMusicLoop}) {
    const engine::AudioClip& a = *(audible.*clip);
    const engine::AudioClip& s = *(silent.*clip);
    EXPECT_EQ(s.name, a.name);
    EXPECT_EQ(s.sampleRate, a.sampleRate);
    EXPECT_EQ(s.channels, a.channels);
    EXPECT_EQ(s.frames(), a.frames()) << a.name;
    EXPECT_GT(s.frames(), 0u);
    EXPECT_EQ(s.sampleCount(), a.sampleCount()) << a.name;
    EXPECT_TRUE(s.pcm16.empty() && s.samples.empty()) << a.name << ": silence holds no samples";
    for (std::size_t i = 0; i < s.sampleCount(); ++i) ASSERT_EQ(s.Sample(i), 0.0F) << s.name;
    EXPECT_TRUE(std::any_of(a.pcm16.begin(), a.pcm16.end(), [](std::int16_t v) { return v != 0; })) << a.name;
  }
}

}  // namespace
}  // namespace content
