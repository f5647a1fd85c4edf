#pragma once
// What the game's pieces of music share: placing one voice's samples in a loop buffer.

#include <cmath>
#include <cstddef>

#include "engine/audio/synth.h"

namespace content::music_voice {

[[nodiscard]] inline std::ptrdiff_t Frame(double seconds, const engine::synth::StereoBuffer& out) {
  return static_cast<std::ptrdiff_t>(std::llround(seconds * out.rate()));
}

// Renders `seconds` of one voice starting at `start`; the voice gives a sample for a local time. In a
// looping buffer whatever runs past the end lands on the start.
template <class F>
void Voice(engine::synth::StereoBuffer& out, double start, double seconds, double pan, F&& sample) {
  const std::ptrdiff_t first = Frame(start, out);
  const auto count = static_cast<std::ptrdiff_t>(seconds * out.rate());
  for (std::ptrdiff_t i = 0; i < count; ++i) out.Add(first + i, sample(static_cast<double>(i) / out.rate()), pan);
}

}  // namespace content::music_voice
