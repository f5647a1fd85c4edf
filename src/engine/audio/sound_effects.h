#pragma once
// The game's sound effects, synthesised from code. Each call makes a fresh stereo clip; SoundBank
// makes them once at start-up.

#include "engine/audio/audio_clip.h"

namespace engine::sound_effects {

[[nodiscard]] ClipRef LaneSwish(bool towardsRight, int sampleRate);  // a whoosh that travels to that side
[[nodiscard]] ClipRef Jump(int sampleRate);                          // a springy rising blip
[[nodiscard]] ClipRef Coin(int sampleRate);                          // two bright pings, a fourth apart
[[nodiscard]] ClipRef Item(int sampleRate);                          // a rising sparkle with echoes
[[nodiscard]] ClipRef Crash(int sampleRate);                         // a heavy thud with a burst of grit
[[nodiscard]] ClipRef Break(int sampleRate);                         // a crate splintering
[[nodiscard]] ClipRef ButtonClick(int sampleRate);                   // a short soft tick

}  // namespace engine::sound_effects
