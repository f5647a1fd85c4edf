#pragma once
// AudioMixer: the game's two groups and their exposed volume parameters, in decibels.
//
//   group          exposed parameter   default
//   SoundEffects   "SE"                0 dB
//   Music          "BGM"               0 dB
//
// A parameter holds what was set, clamped to [-80, 20] dB; -80 is silence. Setting an unknown name
// logs a warning naming the known ones and changes nothing. Every change reaches the voices already
// playing at once (through the listener the audio system installs).

#include <array>
#include <functional>
#include <string_view>
#include <utility>

namespace engine {

enum class AudioGroup { SoundEffects, Music };

inline constexpr int kAudioGroupCount = 2;

class AudioMixer {
 public:
  // Returns false (and logs) if no parameter has this name.
  bool SetFloat(std::string_view name, float decibels);
  // Reads a parameter into `decibels`; false (leaving it untouched) if no parameter has this name.
  bool GetFloat(std::string_view name, float& decibels) const;

  // Linear gain the group's voices are multiplied by.
  [[nodiscard]] float GroupGain(AudioGroup group) const;
  [[nodiscard]] static std::string_view ParameterName(AudioGroup group);

  // Called after every change of a parameter's value.
  void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  std::array<float, kAudioGroupCount> decibels_{0.0F, 0.0F};
  std::function<void()> listener_;
};

}  // namespace engine
