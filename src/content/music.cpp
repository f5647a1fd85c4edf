#include "content/music.h"

#include <array>
#include <cmath>

#include "content/synth_kit.h"

namespace content {

using namespace synth_kit;

namespace {

constexpr double kBeat = 60.0 / 96.0;
constexpr int kBars = 8;
constexpr double kBar = 4.0 * kBeat;
constexpr double kLoop = kBars * kBar;  // 20 s

struct Chord {
  int bass;                  // MIDI note of the bass root
  std::array<int, 3> tones;  // the pad's voicing, around middle C
};

// Am F C G | Am F Dm E: the E major at the end leans back into the A minor at the start.
constexpr std::array<Chord, kBars> kChords = {{
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {48, {55, 60, 64}},
    {43, {55, 59, 62}},
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {38, {57, 62, 65}},
    {40, {56, 59, 64}},
}};

struct LeadNote {
  int note;
  double beat;    // from the loop's start
  double length;  // in beats
};

constexpr std::array<LeadNote, 16> kLead = {{
    {76, 16.0, 1.5},
    {74, 17.5, 0.5},
    {72, 18.0, 1.0},
    {71, 19.0, 1.0},
    {69, 20.0, 2.0},
    {72, 22.0, 1.0},
    {77, 23.0, 1.0},
    {76, 24.0, 1.5},
    {74, 25.5, 0.5},
    {77, 26.0, 1.0},
    {81, 27.0, 1.0},
    {80, 28.0, 2.0},
    {83, 30.0, 1.0},
    {76, 31.0, 0.75},
    {74, 31.75, 0.25},
    {72, 32.0, 0.0},
}};

void Pad(StereoBuffer& out) {
  constexpr double kRelease = 1.2;
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[static_cast<std::size_t>(bar)];
    for (std::size_t n = 0; n < chord.tones.size(); ++n) {
      const double hz = NoteHz(chord.tones[n]);
      const double pan = -0.45 + 0.45 * static_cast<double>(n);
      Oscillator a, b;
      Filter filter;
      const double start = bar * kBar;
      double cutoff = 0.0;
      int untilNextCutoff = 0;
      Voice(out, start, kBar + kRelease, pan, [&](double t) {
        // The filter breathes twice per loop, so its sweep too lines up at the seam; a sweep this slow
        // needs a new cutoff only every 64 samples.
        if (untilNextCutoff-- == 0) {
          untilNextCutoff = 63;
          cutoff = 900.0 + 500.0 * std::sin(synth::kTwoPi * 2.0 * (start + t) / kLoop);
        }
        const double v = a.Saw(hz * 1.004 / out.rate()) + b.Saw(hz * 0.996 / out.rate());
        filter.Process(v, cutoff, 0.7, out.rate());
        return 0.11 * filter.low * Adsr(t, kBar - 0.1, 0.45, 0.6, 0.75, kRelease);
      });
    }
  }
}

void Bass(StereoBuffer& out) {
  constexpr std::array<int, 8> kPattern = {0, 0, 12, 0, 7, 0, 12, 7};  // semitones above the root, per eighth
  const double eighth = kBeat / 2.0;
  for (int bar = 0; bar < kBars; ++bar) {
    for (std::size_t e = 0; e < kPattern.size(); ++e) {
      const double hz = NoteHz(kChords[static_cast<std::size_t>(bar)].bass + kPattern[e]);
      const double start = bar * kBar + static_cast<double>(e) * eighth;
      Oscillator saw, sub;
      Filter filter;
      Voice(out, start, eighth + 0.08, 0.0, [&](double t) {
        const double cutoff = 250.0 + 900.0 * std::exp(-t / 0.06);
        filter.Process(saw.Saw(hz / out.rate()), cutoff, 1.4, out.rate());
        const double v = 0.7 * filter.low + 0.5 * sub.Sine(hz / out.rate());
        return 0.3 * v * Adsr(t, eighth * 0.8, 0.004, 0.1, 0.7, 0.06);
      });
    }
  }
}

// The echo repeats all that is in the buffer, so the arpeggio goes first into the empty loop and is
// echoed there, before the other parts: no buffer of its own (7 MB of floats at 20 s).
void Arpeggio(StereoBuffer& arp) {
  constexpr std::array<int, 8> kOrder = {0, 1, 2, 3, 2, 1, 3, 1};  // 3: the root an octave up
  const double sixteenth = kBeat / 4.0;
  const StereoBuffer& out = arp;
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[static_cast<std::size_t>(bar)];
    // The first two bars run in eighths; then the arpeggio doubles up and carries the tune.
    const int steps = bar < 2 ? 8 : 16;
    const double step = kBar / steps;
    for (int s = 0; s < steps; ++s) {
      const int which = kOrder[static_cast<std::size_t>(s % 8)];
      const int note = (which == 3 ? chord.tones[0] + 12 : chord.tones[static_cast<std::size_t>(which)]) + 12;
      const double hz = NoteHz(note);
      Oscillator tri, sq;
      Voice(arp, bar * kBar + s * step, 0.45, s % 2 == 0 ? -0.35 : 0.35, [&](double t) {
        const double v = 0.75 * tri.Triangle(hz / out.rate()) + 0.12 * sq.Square(hz / out.rate(), 0.3);
        return 0.16 * v * Pluck(t, 0.003, 0.09);
      });
    }
  }
  arp.Echo(3.0 * sixteenth, 0.38, 4, 0.7);  // a dotted-eighth echo, bouncing left and right
}

void Lead(StereoBuffer& out) {
  for (const LeadNote& note : kLead) {
    if (note.length <= 0.0) continue;
    const double hz = NoteHz(note.note);
    const double held = note.length * kBeat;
    Oscillator sine, tri, vibrato;
    Voice(out, note.beat * kBeat, held + 0.5, 0.1, [&](double t) {
      const double wobble = 1.0 + 0.004 * vibrato.Sine(5.2 / out.rate()) * std::min(t / 0.3, 1.0);
      const double v =
          0.7 * sine.Sine(hz * wobble / out.rate()) + 0.3 * tri.Triangle(hz * 2.0 * wobble / out.rate());
      return 0.2 * v * Adsr(t, held, 0.03, 0.2, 0.8, 0.4);
    });
  }
}

void Drums(StereoBuffer& out) {
  Noise noise{0x5EEDu};
  for (int beat = 0; beat < kBars * 4; ++beat) {
    const double start = beat * kBeat;
    if (beat % 2 == 0) {  // kick on one and three
      Oscillator body;
      Voice(out, start, 0.35, 0.0, [&](double t) {
        const double hz = 45.0 + 110.0 * std::exp(-t / 0.03);
        return 0.45 * body.Sine(hz / out.rate()) * Pluck(t, 0.002, 0.11);
      });
    }
    Filter hat;  // a soft hat on every off-beat
    Voice(out, start + kBeat / 2.0, 0.12, beat % 4 < 2 ? 0.3 : -0.3, [&](double t) {
      hat.Process(noise.Next(), 7000.0, 0.8, out.rate());
      return 0.07 * hat.high * Pluck(t, 0.001, 0.025);
    });
  }
}

}  // namespace

ClipRef SynthesizeMusicLoop(int sampleRate) {
  StereoBuffer out(kLoop, sampleRate, true);
  Arpeggio(out);  // first: it echoes the whole buffer
  Pad(out);
  Bass(out);
  Lead(out);
  Drums(out);
  return out.ToClip("MusicLoop", 0.85, StereoBuffer::Format::Pcm16);  // 20 s: held at 16 bits
}

ClipRef SilentMusicLoop(int sampleRate) { return SilentClip("MusicLoop", kLoop, sampleRate); }

}  // namespace content
