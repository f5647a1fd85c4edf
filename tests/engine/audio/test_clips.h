#pragma once
// Plain tones for the audio tests: the engine plays whatever clips it is given, so its tests make
// their own rather than borrow the game's.

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace engine::test_clips {

// A stereo sine of `hz` lasting `seconds`, at half volume.
inline ClipRef Tone(std::string name, float seconds, double hz = 440.0, int sampleRate = 44100) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(sampleRate));
  clip->samples.resize(frames * 2);
  synth::Oscillator osc;
  for (std::size_t i = 0; i < frames; ++i) {
    const auto v = static_cast<float>(0.5 * osc.Sine(hz / sampleRate));
    clip->samples[2 * i] = v;
    clip->samples[2 * i + 1] = v;
  }
  return clip;
}

}  // namespace engine::test_clips
