#include "engine/audio/decibels.h"

#include <algorithm>
#include <cmath>

namespace engine {

float DecibelsToGain(float decibels) {
  if (!(decibels > kSilentDecibels)) return 0.0F;  // also NaN: a broken slider must not blast
  return std::pow(10.0F, decibels / 20.0F);
}

float GainToDecibels(float gain) {
  if (!(gain > 0.0F)) return kSilentDecibels;
  return std::max(20.0F * std::log10(gain), kSilentDecibels);
}

}  // namespace engine
