#pragma once
// Small building blocks for the clips the game synthesises at start-up: band-limited oscillators,
// noise, envelopes, filters and a stereo buffer that can wrap around (for seamless loops).
// Everything is deterministic: the same code makes the same sound on every device.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// A sample in [-1, 1] as the nearest 16-bit step; what lies outside saturates at the ends.
[[nodiscard]] std::int16_t ToPcm16(double sample);

// Frequency of a MIDI note number (69 is A4 = 440 Hz).
[[nodiscard]] inline double NoteHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// PolyBLEP correction that removes most of the aliasing of a hard edge at phase 0 (phase in [0, 1)).
[[nodiscard]] inline double PolyBlep(double phase, double step) {
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// An oscillator with a running phase in cycles. step = frequency / sample rate.
struct Oscillator {
  double phase = 0.0;

  double Sine(double step) { return Advance(std::sin(kTwoPi * phase), step); }
  double Triangle(double step) { return Advance(1.0 - 4.0 * std::abs(phase - 0.5), step); }
  double Saw(double step) { return Advance(2.0 * phase - 1.0 - PolyBlep(phase, step), step); }
  double Square(double step, double width = 0.5) {
    double p2 = phase + (1.0 - width);
    p2 -= std::floor(p2);
    const double v = (phase < width ? 1.0 : -1.0) + PolyBlep(phase, step) - PolyBlep(p2, step);
    return Advance(v, step);
  }

 private:
  double Advance(double value, double step) {
    phase += step;
    phase -= std::floor(phase);
    return value;
  }
};

// White noise in [-1, 1] from a xorshift generator.
struct Noise {
  std::uint32_t state = 0x9E3779B9u;
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483647.5 - 1.0;
  }
};

// Chamberlin state-variable filter; cutoff is kept below a sixth of the sample rate to stay stable.
struct Filter {
  double low = 0.0, band = 0.0, high = 0.0;
  void Process(double input, double cutoffHz, double resonance, double sampleRate) {
    // sin(x) by its series: x stays below π/6 here, where three terms are exact to 2e-5, and the
    // filter runs once per sample of every note.
    const double x = kPi * std::min(cutoffHz, sampleRate / 6.0) / sampleRate;
    const double x2 = x * x;
    const double f = 2.0 * x * (1.0 - x2 / 6.0 * (1.0 - x2 / 20.0));
    const double damping = 1.0 / std::max(resonance, 0.5);
    low += f * band;
    high = input - low - damping * band;
    band += f * high;
  }
};

// Attack-decay-sustain-release level at time t of a note held for `held` seconds.
[[nodiscard]] inline double Adsr(double t, double held, double attack, double decay, double sustain,
                                 double release) {
  auto level = [&](double s) {
    if (s < attack) return s / attack;
    if (s < attack + decay) return 1.0 - (1.0 - sustain) * (s - attack) / decay;
    return sustain;
  };
  if (t < 0.0) return 0.0;
  if (t < held) return level(t);
  const double r = t - held;
  return r < release ? level(held) * (1.0 - r / release) : 0.0;
}

// A short percussive envelope: a few milliseconds up, then an exponential fall with this time constant.
[[nodiscard]] inline double Pluck(double t, double attack, double tau) {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// A stereo buffer being written. With `wrap` set, writes past the end land at the start, so a loop's
// tails (release, echoes) continue seamlessly into its beginning.
class StereoBuffer {
 public:
  StereoBuffer(double seconds, int sampleRate, bool wrap);

  [[nodiscard]] std::size_t frames() const { return left_.size(); }
  [[nodiscard]] int sampleRate() const { return sampleRate_; }
  [[nodiscard]] double rate() const { return sampleRate_; }

  // Adds a sample at frame `index` (which may be past the end, or negative, when wrapping); pan is -1
  // (left) .. 1 (right), equal-power.
  void Add(std::ptrdiff_t index, double value, double pan = 0.0);

  // Adds another buffer of the same length, frame by frame.
  void Mix(const StereoBuffer& other);

  // Adds delayed, quieter copies of the whole buffer (an echo), wrapping like Add.
  void Echo(double delaySeconds, double feedback, int repeats, double panSwing);

  // Scales so that the loudest sample is `peak`, and makes the clip (a buffer that does not wrap fades
  // out over its last 15 ms). The game holds its clips as Pcm16: half the memory of floats, and the
  // device plays them from that memory without a copy of its own.
  enum class Format { Float, Pcm16 };
  [[nodiscard]] ClipRef ToClip(std::string name, double peak, Format format = Format::Float) const;

 private:
  [[nodiscard]] std::ptrdiff_t Slot(std::ptrdiff_t index) const;

  int sampleRate_;
  bool wrap_;
  // Floats: a 20 s loop is written in a few tens of MB at start-up, and their precision is still far
  // finer than the 16 bits the device plays.
  std::vector<float> left_, right_;
  double pan_ = 0.0, leftGain_ = 1.0, rightGain_ = 1.0;  // equal-power gains of the latest pan
};

// A stereo clip of silence with as many frames as a StereoBuffer of `seconds` has, holding no samples
// (AudioClip::silentSamples): what a synthesised sound stands for where no device will ever play its
// samples (headless games).
[[nodiscard]] ClipRef SilentClip(std::string name, double seconds, int sampleRate);

}  // namespace engine::synth
