#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace engine::synth {

StereoBuffer::StereoBuffer(double seconds, int sampleRate, bool wrap) : sampleRate_(sampleRate), wrap_(wrap) {
  const auto n = static_cast<std::size_t>(std::llround(seconds * sampleRate));
  left_.assign(n, 0.0F);
  right_.assign(n, 0.0F);
}

std::ptrdiff_t StereoBuffer::Slot(std::ptrdiff_t index) const {
  const auto n = static_cast<std::ptrdiff_t>(left_.size());
  if (n == 0) return -1;
  if (index >= 0 && index < n) return index;
  if (wrap_) return ((index % n) + n) % n;
  return index >= 0 && index < n ? index : -1;
}

void StereoBuffer::Add(std::ptrdiff_t index, double value, double pan) {
  const std::ptrdiff_t slot = Slot(index);
  if (slot < 0) return;
  if (pan != pan_) {  // a voice keeps its pan for thousands of samples: work its gains out once
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    pan_ = pan;
    leftGain_ = std::cos(angle) * std::sqrt(2.0);
    rightGain_ = std::sin(angle) * std::sqrt(2.0);
  }
  left_[static_cast<std::size_t>(slot)] += static_cast<float>(value * leftGain_);
  right_[static_cast<std::size_t>(slot)] += static_cast<float>(value * rightGain_);
}

void StereoBuffer::Mix(const StereoBuffer& other) {
  const std::size_t n = std::min(frames(), other.frames());
  for (std::size_t i = 0; i < n; ++i) {
    left_[i] += other.left_[i];
    right_[i] += other.right_[i];
  }
}

void StereoBuffer::Echo(double delaySeconds, double feedback, int repeats, double panSwing) {
  // The echoes repeat the dry sound's middle only, so that is all that needs keeping.
  std::vector<float> dryMid(left_.size());
  for (std::size_t i = 0; i < dryMid.size(); ++i) dryMid[i] = 0.5F * (left_[i] + right_[i]);
  const auto delay = static_cast<std::ptrdiff_t>(std::llround(delaySeconds * sampleRate_));
  double gain = 1.0;
  for (int k = 1; k <= repeats; ++k) {
    gain *= feedback;
    // Alternate sides so the echoes bounce between the ears.
    const double swing = (k % 2 == 1 ? 1.0 : -1.0) * std::clamp(panSwing, 0.0, 1.0);
    for (std::size_t i = 0; i < dryMid.size(); ++i) {
      const std::ptrdiff_t slot = Slot(static_cast<std::ptrdiff_t>(i) + delay * k);
      if (slot < 0) continue;
      const auto s = static_cast<std::size_t>(slot);
      const double mid = dryMid[i];
      left_[s] += static_cast<float>(gain * mid * (1.0 - swing));
      right_[s] += static_cast<float>(gain * mid * (1.0 + swing));
    }
  }
}

std::int16_t ToPcm16(double sample) {
  // Rounded to the nearest step: an error of at most half a step, 96 dB below full scale, which no
  // listener hears; clamped so that an overshoot saturates instead of wrapping around to the other sign.
  const double scaled = std::round(sample * static_cast<double>(AudioClip::kPcm16Scale));
  return static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0));
}

ClipRef SilentClip(std::string name, double seconds, int sampleRate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->channels = 2;
  // Its length only: megabytes of zeros for the music loops would cost a headless start their writing
  // and page faults, for samples nothing reads.
  clip->silentSamples = 2 * static_cast<std::size_t>(std::llround(seconds * sampleRate));
  return clip;
}

ClipRef StereoBuffer::ToClip(std::string name, double peak, Format format) const {
  double loudest = 0.0;
  for (std::size_t i = 0; i < left_.size(); ++i)
    loudest = std::max({loudest, static_cast<double>(std::abs(left_[i])), static_cast<double>(std::abs(right_[i]))});
  const double scale = loudest > 0.0 ? peak / loudest : 0.0;
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate_;
  clip->channels = 2;
  const bool pcm16 = format == Format::Pcm16;
  if (pcm16) {
    clip->pcm16.resize(left_.size() * 2);
  } else {
    clip->samples.resize(left_.size() * 2);
  }
  for (std::size_t i = 0; i < left_.size(); ++i) {
    // A one-off sound fades out over its last 15 ms so that it never ends on a click; a loop needs none.
    const double remaining = static_cast<double>(left_.size() - i) / sampleRate_;
    const double fade = wrap_ ? 1.0 : std::min(1.0, remaining / 0.015);
    const double left = left_[i] * scale * fade;
    const double right = right_[i] * scale * fade;
    if (pcm16) {
      clip->pcm16[2 * i] = ToPcm16(left);
      clip->pcm16[2 * i + 1] = ToPcm16(right);
    } else {
      clip->samples[2 * i] = static_cast<float>(left);
      clip->samples[2 * i + 1] = static_cast<float>(right);
    }
  }
  return clip;
}

}  // namespace engine::synth
