#pragma once
// The game's music: "Regolith Drift", a 20-second lunar synth loop (A minor, 96 beats a minute,
// eight bars: Am F C G Am F Dm E) with bass, pad, an echoing arpeggio, a lead in the second half and
// soft drums. Every note's tail and echo that runs past the end is folded back onto the start, so the
// loop repeats without a seam.

#include "engine/audio/audio_clip.h"

namespace content {

[[nodiscard]] engine::ClipRef SynthesizeMusicLoop(int sampleRate);
// The same clip by name and length, all silence (for where nothing plays it).
[[nodiscard]] engine::ClipRef SilentMusicLoop(int sampleRate);

}  // namespace content
