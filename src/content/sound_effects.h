#pragma once
// The game's sound effects, synthesised from code. Each call makes a fresh stereo clip; SoundBank
// makes them once at start-up.

#include "engine/audio/audio_clip.h"

namespace content::sound_effects {

[[nodiscard]] engine::ClipRef LaneSwish(bool towardsRight, int sampleRate);  // a whoosh that travels to that side
[[nodiscard]] engine::ClipRef Jump(int sampleRate);                          // a springy rising blip
[[nodiscard]] engine::ClipRef Coin(int sampleRate);                          // two bright pings, a fourth apart
[[nodiscard]] engine::ClipRef Item(int sampleRate);                          // a rising sparkle with echoes
[[nodiscard]] engine::ClipRef Crash(int sampleRate);                         // a heavy thud with a burst of grit
[[nodiscard]] engine::ClipRef Break(int sampleRate);                         // a crate splintering
[[nodiscard]] engine::ClipRef ButtonClick(int sampleRate);                   // a short soft tick

}  // namespace content::sound_effects
