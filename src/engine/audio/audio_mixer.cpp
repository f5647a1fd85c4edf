/*
 * Keeps a decibel level for each audio group, set and read by parameter name, and converts it to a
 * linear gain only when one is asked for.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/decibels.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kMaxDecibels = 20.0F;

// The index found is also the group's enum value, and so its slot in decibels_.
int IndexOf(std::string_view name) {
  for (int i = 0; i < kAudioGroupCount; ++i)
    if (AudioMixer::ParameterName(static_cast<AudioGroup>(i)) == name) return i;
  return -1;
}

}  // namespace

std::string_view AudioMixer::ParameterName(AudioGroup group) {
  return group == AudioGroup::Music ? "BGM" : "SE";
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  const int index = IndexOf(name);
  if (index < 0) {
    Log::Warning("Audio mixer has no exposed parameter '" + std::string(name) + "'; use \"SE\" or \"BGM\".");
    return false;
  }
  // NaN compares neither below nor above a bound, so std::clamp would let it through.
  if (std::isnan(decibels)) decibels = kSilentDecibels;
  decibels_[static_cast<std::size_t>(index)] = std::clamp(decibels, kSilentDecibels, kMaxDecibels);
  // Runs after the store, so a listener that reads GroupGain gets the new level.
  if (listener_) listener_();
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
  const int index = IndexOf(name);
  if (index < 0) return false;
  decibels = decibels_[static_cast<std::size_t>(index)];
  return true;
}

float AudioMixer::GroupGain(AudioGroup group) const {
  return DecibelsToGain(decibels_[static_cast<std::size_t>(group)]);
}

}  // namespace engine
