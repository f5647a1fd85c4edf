#pragma once
// AudioClip: a sound held in memory, interleaved by channel, either as 32-bit float samples in [-1, 1]
// or, for long clips such as the music loops, as 16-bit samples (half the memory, and what the device
// plays anyway). Exactly one of the two vectors holds the sound; Sample() reads either. A clip of
// silence that no device will play (a headless game's) holds neither: only its length, `silentSamples`.
//
// Clips are shared and immutable once made (ClipRef); a back end keeps a reference to every clip it is
// playing, so a clip outlives its voices however the game lets go of it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 2;
  std::vector<float> samples;         // frames × channels, interleaved
  std::vector<std::int16_t> pcm16;    // the same, 16-bit: used instead of `samples` when not empty
  std::size_t silentSamples = 0;      // with both empty: this many samples of silence, held as none

  static constexpr float kPcm16Scale = 32767.0F;

  [[nodiscard]] std::size_t sampleCount() const {
    if (!pcm16.empty()) return pcm16.size();
    return samples.empty() ? silentSamples : samples.size();
  }
  [[nodiscard]] float Sample(std::size_t index) const {
    if (!pcm16.empty()) return static_cast<float>(pcm16[index]) / kPcm16Scale;
    return samples.empty() ? 0.0F : samples[index];
  }
  [[nodiscard]] std::size_t frames() const {
    return channels > 0 ? sampleCount() / static_cast<std::size_t>(channels) : 0;
  }
  [[nodiscard]] float length() const {  // seconds
    return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0F;
  }
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
