#pragma once
// What the game's sound effects and music share: the synthesis names they use, rendering a clip frame
// by frame, placing one voice's samples in a loop buffer, and the silent stand-ins of headless games.
// Each file says `using namespace content::synth_kit;` inside its own namespace.

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace content::synth_kit {

namespace synth = engine::synth;
using engine::ClipRef;
using synth::Adsr;
using synth::Filter;
using synth::Noise;
using synth::NoteHz;
using synth::Oscillator;
using synth::Pluck;
using synth::SilentClip;
using synth::StereoBuffer;

// Loops over every frame of a buffer with the time in seconds.
template <class F>
void Render(StereoBuffer& out, F&& sample) {
  for (std::size_t i = 0; i < out.frames(); ++i) sample(static_cast<std::ptrdiff_t>(i), static_cast<double>(i) / out.rate());
}

[[nodiscard]] inline std::ptrdiff_t Frame(double seconds, const StereoBuffer& out) {
  return static_cast<std::ptrdiff_t>(std::llround(seconds * out.rate()));
}

// Renders `seconds` of one voice starting at `start`; the voice gives a sample for a local time. In a
// looping buffer whatever runs past the end lands on the start.
template <class F>
void Voice(StereoBuffer& out, double start, double seconds, double pan, F&& sample) {
  const std::ptrdiff_t first = Frame(start, out);
  const auto count = static_cast<std::ptrdiff_t>(seconds * out.rate());
  for (std::ptrdiff_t i = 0; i < count; ++i) out.Add(first + i, sample(static_cast<double>(i) / out.rate()), pan);
}
}  // namespace content::synth_kit
