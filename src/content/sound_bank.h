#pragma once
// SoundBank: every clip of the game, made once at start-up.
//
//   name              what it is
//   "LaneSwishLeft"   the runner moves one lane to the left
//   "LaneSwishRight"  ... to the right
//   "Jump"            a jump starts
//   "Coin"            a coin is collected
//   "Item"            an item is used
//   "Crash"           the runner hits an obstacle
//   "Break"           an obstacle is broken
//   "ButtonClick"     a button is pressed
//   "Land"            the runner lands from a jump
//   "Slide"           a slide starts
//   "RoverHum"        a rover drives onto the track
//   "BoulderRumble"   a boulder rolls onto the track
//   "MusicLoop"       the lobby's music, a seamless 20-second loop
//   "RunMusicLoop"    the run's music, a seamless 15-second loop
//
// The effects take a few hundredths of a second to synthesise and the two pieces of music a few tenths.
// Prepare() makes the effects at once (at start-up, before the first frame) and the music on a thread of
// its own, so that no frame waits for it: scenes take the effects from Effects() and start their music
// when IfReady() has it (music_player.h). Where no device will ever play a sample (headless, the null
// mixer), Prepare(Sound::Silent) makes silence instead, effects and music: the same clips by name,
// length, channels and sample format, so everything the game and the null mixer see stays as it was,
// without the synthesis.
// Get() waits for the whole bank (or starts it). All of them are safe to call from any thread.

#include <string_view>

#include "engine/audio/audio_clip.h"

namespace content {

struct SoundBank {
  engine::ClipRef laneSwishLeft, laneSwishRight, jump, coin, item, crash, breakSound, buttonClick, land, slide,
      roverHum, boulderRumble, musicLoop, runMusicLoop;

  // The clip of this name, or null (and an error line naming the known clips).
  [[nodiscard]] engine::ClipRef Find(std::string_view name) const;

  enum class Sound { Audible, Silent };

  // The first call decides; later ones (of either kind) do nothing.
  static void Prepare(Sound sound = Sound::Audible);
  // The bank with its effects; its music clips are null (take them from IfReady or Get).
  [[nodiscard]] static const SoundBank& Effects();
  // The whole bank once the music is made, else null; never waits.
  [[nodiscard]] static const SoundBank* IfReady();
  [[nodiscard]] static const SoundBank& Get();

  [[nodiscard]] static SoundBank Synthesize(int sampleRate = 44100, Sound sound = Sound::Audible);
  // The effects alone (no music clips); silent ones have the synthesised ones' names and lengths.
  [[nodiscard]] static SoundBank SynthesizeEffects(int sampleRate = 44100, Sound sound = Sound::Audible);
};

}  // namespace content
