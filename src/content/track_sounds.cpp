/*
 * Computes sound effects sample by sample. Each function sizes a buffer from its length constant,
 * runs a lambda over the frames through Render and converts the result to a 16-bit clip.
 * Oscillators, noise and filters sit outside the lambda because they carry state from one frame to
 * the next, so frames must be rendered in order. Noise starts from a constant seed on each call.
 */
#include "content/track_sounds.h"

#include <cmath>

#include "content/synth_kit.h"

namespace content::track_sounds {

using namespace synth_kit;

ClipRef Land(int sampleRate) {
  StereoBuffer out(kLandSeconds, sampleRate, false);
  Oscillator body;
  Noise noise{0x1A2Du};
  Filter grit;
  Render(out, [&](std::ptrdiff_t i, double t) {
    // The thud's pitch drops from 145 Hz at t = 0 to about 88 Hz after 0.03 s, then settles
    // towards 55 Hz.
    const double hz = 55.0 + 90.0 * std::exp(-t / 0.03);
    grit.Process(noise.Next(), 1800.0, 0.9, out.rate());
    out.Add(i, 0.8 * body.Sine(hz / out.rate()) * Pluck(t, 0.002, 0.07) + 0.35 * grit.band * Pluck(t, 0.001, 0.05));
  });
  return out.ToClip("Land", 0.5, StereoBuffer::Format::Pcm16);
}

ClipRef Slide(int sampleRate) {
  constexpr double kLength = kSlideSeconds;
  StereoBuffer out(kLength, sampleRate, false);
  Noise noise{0x5C4Au};
  Filter scrape;
  Render(out, [&](std::ptrdiff_t i, double t) {
    const double x = t / kLength;
    // Rises over 20 ms, then fades to nothing as x nears 1; halfway through, the fade factor is
    // 0.5^1.5, about 0.35.
    const double envelope = std::min(t / 0.02, 1.0) * std::pow(1.0 - x, 1.5);
    const double cutoff = 2200.0 - 1200.0 * x + 300.0 * std::sin(t * 90.0);  // the grain catches and slips
    scrape.Process(noise.Next(), cutoff, 1.8, out.rate());
    out.Add(i, scrape.band * envelope);
  });
  return out.ToClip("Slide", 0.45, StereoBuffer::Format::Pcm16);
}

ClipRef RoverHum(int sampleRate) {
  constexpr double kLength = kRoverHumSeconds;
  StereoBuffer out(kLength, sampleRate, false);
  Oscillator motor, wobble, chirp;
  Filter filter;
  Render(out, [&](std::ptrdiff_t i, double t) {
    const double x = t / kLength;
    const double hz = 95.0 + 70.0 * x + 4.0 * wobble.Sine(7.0 / out.rate());
    filter.Process(motor.Saw(hz / out.rate()), 900.0, 1.2, out.rate());
    // The chirp advances only inside this window, sweeping from 900 Hz at 0.5 s to 1140 Hz at 0.62
    // s.
    const double servo = t > 0.5 && t < 0.62 ? 0.3 * chirp.Square((900.0 + 2000.0 * (t - 0.5)) / out.rate(), 0.3) : 0.0;
    const double envelope = std::min(t / 0.15, 1.0) * std::min((kLength - t) / 0.4, 1.0);
    out.Add(i, (0.8 * filter.low + servo) * envelope, 0.6 * x - 0.3);
  });
  return out.ToClip("RoverHum", 0.45, StereoBuffer::Format::Pcm16);
}

ClipRef BoulderRumble(int sampleRate) {
  constexpr double kLength = kBoulderRumbleSeconds;
  StereoBuffer out(kLength, sampleRate, false);
  Noise noise{0xB01Du};
  Filter rumble;
  Oscillator thud;
  Render(out, [&](std::ptrdiff_t i, double t) {
    rumble.Process(noise.Next(), 160.0, 1.4, out.rate());
    // The sixth power narrows a 2.5 Hz sine into short knocks: the peak stays 1 while the midpoint
    // falls to about 0.016.
    const double bump = std::pow(0.5 + 0.5 * std::sin(synth::kTwoPi * 2.5 * t), 6.0);  // each turn knocks
    const double envelope = std::min(t / 0.2, 1.0) * std::min((kLength - t) / 0.5, 1.0);
    out.Add(i, (rumble.low * (0.6 + 0.6 * bump) + 0.25 * bump * thud.Sine(48.0 / out.rate())) * envelope);
  });
  return out.ToClip("BoulderRumble", 0.55, StereoBuffer::Format::Pcm16);
}

}  // namespace content::track_sounds
