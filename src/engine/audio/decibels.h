#pragma once
// Decibels as the mixer's sliders speak them: 0 dB is full level, -80 dB and below is silence.

namespace engine {

inline constexpr float kSilentDecibels = -80.0F;

// Amplitude factor of a level: 10^(dB / 20), and exactly 0 at or below -80 dB (-6 dB is about one half).
[[nodiscard]] float DecibelsToGain(float decibels);

// The inverse; a gain of 0 or less gives -80 dB.
[[nodiscard]] float GainToDecibels(float gain);

}  // namespace engine
