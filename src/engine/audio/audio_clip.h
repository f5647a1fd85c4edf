#pragma once
// AudioClip: a sound held in memory as 32-bit float samples in [-1, 1], interleaved by channel.
//
// Clips are shared and immutable once made (ClipRef); a back end keeps a reference to every clip it is
// playing, so a clip outlives its voices however the game lets go of it.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 2;
  std::vector<float> samples;  // frames × channels, interleaved

  [[nodiscard]] std::size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  [[nodiscard]] float length() const {  // seconds
    return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0F;
  }
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
