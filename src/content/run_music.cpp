#include "content/run_music.h"

#include <array>
#include <cmath>

#include "content/synth_kit.h"

namespace content {

using namespace synth_kit;

namespace {

constexpr double kBeat = 60.0 / 128.0;
constexpr int kBars = 8;
constexpr double kBar = 4.0 * kBeat;
constexpr double kLoop = kBars * kBar;  // 15 s

struct Chord {
  int bass;
  std::array<int, 3> tones;
};

// Em C G D | Em C Am B: the B major pulls back into the E minor at the start.
constexpr std::array<Chord, kBars> kChords = {{
    {40, {59, 64, 67}},
    {36, {60, 64, 67}},
    {43, {59, 62, 67}},
    {38, {57, 62, 66}},
    {40, {59, 64, 67}},
    {36, {60, 64, 67}},
    {45, {60, 64, 69}},
    {47, {59, 63, 66}},
}};

// The hook, in the second half: beat from the loop's start, MIDI note, length in beats.
struct LeadNote {
  double beat;
  int note;
  double length;
};
constexpr std::array<LeadNote, 12> kHook = {{
    {16.0, 76, 0.75}, {16.75, 79, 0.75}, {17.5, 83, 1.5}, {19.5, 81, 0.5},
    {20.0, 79, 1.0},  {21.0, 76, 1.0},   {22.0, 74, 2.0}, {24.0, 76, 0.75},
    {24.75, 79, 0.75}, {25.5, 84, 1.5},  {27.5, 83, 0.5}, {28.0, 81, 3.0},
}};

void Bass(StereoBuffer& out) {
  const double sixteenth = kBeat / 4.0;
  for (int bar = 0; bar < kBars; ++bar) {
    for (int s = 0; s < 16; ++s) {
      const int octave = (s % 4 == 2) ? 12 : 0;
      const double hz = NoteHz(kChords[static_cast<std::size_t>(bar)].bass + octave);
      Oscillator saw, sub;
      Filter filter;
      Voice(out, bar * kBar + s * sixteenth, sixteenth + 0.03, 0.0, [&](double t) {
        filter.Process(saw.Saw(hz / out.rate()), 300.0 + 1400.0 * std::exp(-t / 0.03), 1.6, out.rate());
        return 0.26 * (0.7 * filter.low + 0.45 * sub.Sine(hz / out.rate())) * Adsr(t, sixteenth * 0.7, 0.003, 0.05, 0.6, 0.03);
      });
    }
  }
}

// Off-beat chord stabs, a little echo behind them. The echo repeats all that is in the buffer, so the
// stabs go first into the empty loop and are echoed there: no buffer of their own.
void Stabs(StereoBuffer& stabs) {
  const StereoBuffer& out = stabs;
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[static_cast<std::size_t>(bar)];
    for (int beat = 0; beat < 4; ++beat) {
      for (std::size_t n = 0; n < chord.tones.size(); ++n) {
        const double hz = NoteHz(chord.tones[n]);
        Oscillator a, b;
        Filter filter;
        Voice(stabs, bar * kBar + (beat + 0.5) * kBeat, 0.3, -0.4 + 0.4 * static_cast<double>(n), [&](double t) {
          const double v = a.Saw(hz * 1.006 / out.rate()) + b.Square(hz * 0.994 / out.rate(), 0.4);
          filter.Process(v, 2400.0 * std::exp(-t / 0.08) + 500.0, 0.9, out.rate());
          return 0.07 * filter.low * Pluck(t, 0.004, 0.09);
        });
      }
    }
  }
  stabs.Echo(0.75 * kBeat, 0.3, 3, 0.6);
}

void Hook(StereoBuffer& out) {
  for (const LeadNote& note : kHook) {
    const double hz = NoteHz(note.note);
    const double held = note.length * kBeat;
    Oscillator square, sine, vibrato;
    Filter filter;
    Voice(out, note.beat * kBeat, held + 0.3, 0.15, [&](double t) {
      const double wobble = 1.0 + 0.005 * vibrato.Sine(6.0 / out.rate()) * std::min(t / 0.25, 1.0);
      filter.Process(square.Square(hz * wobble / out.rate(), 0.3), 3200.0, 0.7, out.rate());
      const double v = 0.55 * filter.low + 0.45 * sine.Sine(hz * 2.0 * wobble / out.rate());
      return 0.14 * v * Adsr(t, held, 0.01, 0.15, 0.7, 0.25);
    });
  }
}

void Drums(StereoBuffer& out) {
  Noise noise{0xD0D0u};
  for (int beat = 0; beat < kBars * 4; ++beat) {
    const double start = beat * kBeat;
    Oscillator body;
    Voice(out, start, 0.3, 0.0, [&](double t) {  // four on the floor
      const double hz = 48.0 + 120.0 * std::exp(-t / 0.025);
      return 0.42 * body.Sine(hz / out.rate()) * Pluck(t, 0.002, 0.09);
    });
    if (beat % 2 == 1) {  // snare on two and four
      Filter snare;
      Oscillator tone;
      Voice(out, start, 0.25, 0.05, [&](double t) {
        snare.Process(noise.Next(), 3000.0, 0.7, out.rate());
        return (0.16 * snare.band + 0.08 * tone.Sine(190.0 / out.rate())) * Pluck(t, 0.001, 0.07);
      });
    }
    for (int h = 0; h < 2; ++h) {  // hats on the eighths, the off-beat one open
      Filter hat;
      const bool open = h == 1;
      Voice(out, start + h * kBeat / 2.0, open ? 0.18 : 0.06, beat % 2 == 0 ? 0.3 : -0.3, [&](double t) {
        hat.Process(noise.Next(), 8000.0, 0.8, out.rate());
        return (open ? 0.06 : 0.04) * hat.high * Pluck(t, 0.001, open ? 0.06 : 0.015);
      });
    }
  }
}

}  // namespace

ClipRef SynthesizeRunMusicLoop(int sampleRate) {
  StereoBuffer out(kLoop, sampleRate, true);
  Stabs(out);  // first: it echoes the whole buffer
  Bass(out);
  Hook(out);
  Drums(out);
  return out.ToClip("RunMusicLoop", 0.85, StereoBuffer::Format::Pcm16);  // 15 s: held at 16 bits
}

ClipRef SilentRunMusicLoop(int sampleRate) { return SilentClip("RunMusicLoop", kLoop, sampleRate); }

}  // namespace content
