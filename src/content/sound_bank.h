#pragma once
// SoundBank: every clip of the game, synthesised once at start-up.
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
// Synthesising takes a few tenths of a second on a desktop, most of it the two pieces of music: Prepare()
// starts it on a thread of its own at start-up, so that no frame waits for it; Get() waits for that work
// (or starts it) and is safe to call from any thread.

#include <string_view>

#include "engine/audio/audio_clip.h"

namespace content {

struct SoundBank {
  engine::ClipRef laneSwishLeft, laneSwishRight, jump, coin, item, crash, breakSound, buttonClick, land, slide,
      roverHum, boulderRumble, musicLoop, runMusicLoop;

  // The clip of this name, or null (and an error line naming the known clips).
  [[nodiscard]] engine::ClipRef Find(std::string_view name) const;

  static void Prepare();
  [[nodiscard]] static const SoundBank& Get();
  [[nodiscard]] static SoundBank Synthesize(int sampleRate = 44100);
};

}  // namespace content
