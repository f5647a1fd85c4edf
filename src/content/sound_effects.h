#pragma once
// The game's sound effects, synthesised from code. Each call makes a fresh stereo clip; SoundBank
// makes them once at start-up.

#include "engine/audio/audio_clip.h"

namespace content::sound_effects {

// How long each one lasts, in seconds (a headless game's silent stand-ins last as long).
inline constexpr double kLaneSwishSeconds = 0.3, kJumpSeconds = 0.38, kCoinSeconds = 0.5, kItemSeconds = 1.1,
                        kCrashSeconds = 1.1, kBreakSeconds = 0.7, kButtonClickSeconds = 0.09;

[[nodiscard]] engine::ClipRef LaneSwish(bool towardsRight, int sampleRate);  // a whoosh that travels to that side
[[nodiscard]] engine::ClipRef Jump(int sampleRate);                          // a springy rising blip
[[nodiscard]] engine::ClipRef Coin(int sampleRate);                          // two bright pings, a fourth apart
[[nodiscard]] engine::ClipRef Item(int sampleRate);                          // a rising sparkle with echoes
[[nodiscard]] engine::ClipRef Crash(int sampleRate);                         // a heavy thud with a burst of grit
[[nodiscard]] engine::ClipRef Break(int sampleRate);                         // a crate splintering
[[nodiscard]] engine::ClipRef ButtonClick(int sampleRate);                   // a short soft tick

}  // namespace content::sound_effects
