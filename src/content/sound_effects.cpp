/*
 * Builds each effect sample by sample: noise and oscillators, some of them filtered, are shaped by
 * envelopes, added into a stereo buffer and turned into a named 16-bit clip. Oscillators and
 * filters are declared outside the per-sample lambdas because they must carry their state from one
 * sample to the next. Effects with several layers render them in separate passes over one buffer,
 * where they add up. The noise seeds are fixed, so no run depends on chance.
 */
#include "content/sound_effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/synth_kit.h"

namespace content::sound_effects {

using namespace synth_kit;

ClipRef LaneSwish(bool towardsRight, int sampleRate) {
  constexpr double kLength = kLaneSwishSeconds;
  StereoBuffer out(kLength, sampleRate, false);
  Noise noise{towardsRight ? 0x1234567u : 0x7654321u};
  Filter filter;
  Render(out, [&](std::ptrdiff_t i, double t) {
    const double x = t / kLength;
    // Zero at both ends, so the swish starts and stops without a click. The power 0.7 moves the
    // peak forward from the middle to about x = 0.37, or 0.11 s.
    const double envelope = std::pow(std::sin(synth::kPi * std::pow(x, 0.7)), 2.0);
    const double cutoff = 500.0 + 3200.0 * std::sin(synth::kPi * x);  // the air rushes past and away
    filter.Process(noise.Next(), cutoff, 2.5, out.rate());
    // Runs from -0.8 through the centre at half time to 0.8, mirrored for the left.
    const double pan = (towardsRight ? 1.0 : -1.0) * (1.6 * x - 0.8);
    out.Add(i, filter.band * envelope, pan);
  });
  return out.ToClip(towardsRight ? "LaneSwishRight" : "LaneSwishLeft", 0.7, StereoBuffer::Format::Pcm16);
}

ClipRef Jump(int sampleRate) {
  constexpr double kLength = kJumpSeconds;
  StereoBuffer out(kLength, sampleRate, false);
  Oscillator square, sub;
  Filter filter;
  Render(out, [&](std::ptrdiff_t i, double t) {
    // 260 Hz at the start, about 450 Hz at 0.09 s and 780 Hz from 0.18 s on, where the min holds
    // the exponent at 1.
    const double hz = 260.0 * std::pow(3.0, std::min(t / 0.18, 1.0));  // up an octave and a half
    const double step = hz / out.rate();
    filter.Process(square.Square(step, 0.35), 2800.0, 0.8, out.rate());
    // Half the step puts the sine an octave below the square.
    const double body = filter.low * 0.6 + sub.Sine(step * 0.5) * 0.5;
    out.Add(i, body * Pluck(t, 0.004, 0.11));
  });
  return out.ToClip("Jump", 0.7, StereoBuffer::Format::Pcm16);
}

ClipRef Coin(int sampleRate) {
  constexpr double kLength = kCoinSeconds;
  constexpr double kSecondAt = 0.075;
  StereoBuffer out(kLength, sampleRate, false);
  Oscillator first, second, shimmer;
  Render(out, [&](std::ptrdiff_t i, double t) {
    const double low =
        first.Square(NoteHz(83) / out.rate(), 0.25) * Pluck(t, 0.002, 0.05) * (t < kSecondAt ? 1.0 : 0.3);
    // Time since the second ping began. While it is negative the oscillators below are not run at
    // all, so they start together with their note.
    const double ts = t - kSecondAt;
    const double high = ts < 0.0 ? 0.0
                                 : second.Square(NoteHz(88) / out.rate(), 0.25) * Pluck(ts, 0.002, 0.13) +
                                       shimmer.Sine(NoteHz(100) / out.rate()) * 0.25 * Pluck(ts, 0.002, 0.08);
    out.Add(i, 0.5 * low + 0.5 * high);
  });
  return out.ToClip("Coin", 0.6, StereoBuffer::Format::Pcm16);
}

ClipRef Item(int sampleRate) {
  constexpr double kLength = kItemSeconds;
  constexpr std::array<double, 5> kNotes = {72, 76, 79, 84, 88};  // C major, climbing
  StereoBuffer out(kLength, sampleRate, false);
  for (std::size_t n = 0; n < kNotes.size(); ++n) {
    Oscillator tone, bell;
    // The notes enter at 0, 0.06, 0.12, 0.18 and 0.24 s while the pan moves from -0.5 to 0.5 in
    // equal steps; each rings on under the next.
    const double start = 0.06 * static_cast<double>(n);
    const double step = NoteHz(kNotes[n]) / out.rate();
    const double pan = -0.5 + 0.25 * static_cast<double>(n);
    Render(out, [&](std::ptrdiff_t i, double t) {
      const double local = t - start;
      if (local < 0.0) return;
      const double v = tone.Triangle(step) * 0.7 + bell.Sine(step * 2.01) * 0.3;
      out.Add(i, v * Pluck(local, 0.003, 0.14), pan);
    });
  }
  Noise noise{0xC0FFEEu};
  Filter air;
  Render(out, [&](std::ptrdiff_t i, double t) {
    air.Process(noise.Next(), 5000.0, 1.0, out.rate());
    out.Add(i, air.high * 0.08 * Pluck(t, 0.05, 0.15));
  });
  // Must follow both passes, because the echo repeats what is already in the buffer.
  out.Echo(0.11, 0.35, 3, 0.6);
  return out.ToClip("Item", 0.7, StereoBuffer::Format::Pcm16);
}

ClipRef Crash(int sampleRate) {
  constexpr double kLength = kCrashSeconds;
  StereoBuffer out(kLength, sampleRate, false);
  Noise noise{0xBADC0DEu};
  Filter grit;
  Oscillator thud, crunch;
  Render(out, [&](std::ptrdiff_t i, double t) {
    // Falls from 4000 Hz towards 300 Hz, passing about 1660 Hz at 0.12 s, so the grit darkens as
    // it fades.
    const double cutoff = 300.0 + 3700.0 * std::exp(-t / 0.12);
    grit.Process(noise.Next(), cutoff, 0.9, out.rate());
    // The thud drops from 120 Hz towards 40 Hz, and the rattle follows it at one and a half times
    // that pitch.
    const double hz = 40.0 + 80.0 * std::exp(-t / 0.08);
    const double body = thud.Sine(hz / out.rate()) * Pluck(t, 0.002, 0.22);
    const double rattle = crunch.Square(hz * 1.5 / out.rate()) * 0.15 * Pluck(t, 0.001, 0.05);
    out.Add(i, 0.55 * grit.low * Pluck(t, 0.001, 0.25) + 0.8 * body + rattle);
  });
  return out.ToClip("Crash", 0.85, StereoBuffer::Format::Pcm16);
}

ClipRef Break(int sampleRate) {
  constexpr double kLength = kBreakSeconds;
  constexpr std::array<double, 6> kCracks = {0.0, 0.018, 0.041, 0.07, 0.11, 0.16};
  StereoBuffer out(kLength, sampleRate, false);
  for (std::size_t c = 0; c < kCracks.size(); ++c) {
    // A seed for each crack, so that they are not copies of one burst.
    Noise noise{0xACE0u + static_cast<std::uint32_t>(c) * 7919u};
    Filter filter;
    // The remainder scatters the pitch instead of letting it climb: 1400, 2750, 1850, 3200, 2300
    // and 1400 Hz.
    const double centre = 1400.0 + 450.0 * static_cast<double>((c * 3) % 5);
    // Alternates sides and widens with each crack: 0, 0.07, -0.14, 0.21, -0.28, 0.35.
    const double pan = (c % 2 == 0 ? -0.35 : 0.35) * static_cast<double>(c) / 5.0;
    const double level = 1.0 - 0.12 * static_cast<double>(c);
    Render(out, [&](std::ptrdiff_t i, double t) {
      const double local = t - kCracks[c];
      if (local < 0.0) return;
      filter.Process(noise.Next(), centre, 3.0, out.rate());
      out.Add(i, filter.band * level * Pluck(local, 0.0008, 0.028), pan);
    });
  }
  Oscillator knock;
  Noise debris{0xD0D0u};
  Filter dust;
  Render(out, [&](std::ptrdiff_t i, double t) {
    dust.Process(debris.Next(), 2200.0, 0.7, out.rate());
    const double wood = knock.Sine(175.0 / out.rate()) * Pluck(t, 0.001, 0.07);
    out.Add(i, 0.6 * wood + 0.12 * dust.low * Pluck(t - 0.05, 0.02, 0.16));
  });
  return out.ToClip("Break", 0.8, StereoBuffer::Format::Pcm16);
}

ClipRef ButtonClick(int sampleRate) {
  constexpr double kLength = kButtonClickSeconds;
  StereoBuffer out(kLength, sampleRate, false);
  Oscillator tick, body;
  Render(out, [&](std::ptrdiff_t i, double t) {
    // The body sounds an octave under the tick and decays more slowly, so the click ends on the
    // lower tone.
    const double v = tick.Sine(1900.0 / out.rate()) * Pluck(t, 0.0008, 0.01) +
                     body.Triangle(950.0 / out.rate()) * 0.6 * Pluck(t, 0.0015, 0.02);
    out.Add(i, v);
  });
  return out.ToClip("ButtonClick", 0.5, StereoBuffer::Format::Pcm16);
}

}  // namespace content::sound_effects
