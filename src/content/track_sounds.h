#pragma once
// The run's sounds of moving things and of the runner's body, synthesised from code: each call makes a
// fresh clip; SoundBank makes them once.

#include "engine/audio/audio_clip.h"

namespace content::track_sounds {

// How long each one lasts, in seconds (a headless game's silent stand-ins last as long).
inline constexpr double kLandSeconds = 0.3, kSlideSeconds = 0.5, kRoverHumSeconds = 1.6,
                        kBoulderRumbleSeconds = 2.0;

[[nodiscard]] engine::ClipRef Land(int sampleRate);           // boots landing on regolith: a soft thud and grit
[[nodiscard]] engine::ClipRef Slide(int sampleRate);          // a suit sliding over dust: a gritty scrape
[[nodiscard]] engine::ClipRef RoverHum(int sampleRate);       // an electric rover: motor whine and a servo chirp
[[nodiscard]] engine::ClipRef BoulderRumble(int sampleRate);  // a boulder rolling: a low rumble with bumps

}  // namespace content::track_sounds
