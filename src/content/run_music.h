#pragma once
// The run's music: "Regolith Sprint", a 15-second driving loop (E minor, 128 beats a minute, eight
// bars: Em C G D Em C Am B) with a sixteenth-note bass, four-on-the-floor kick, snare on two and four,
// open hats, pulsing chord stabs and a short lead hook. The lobby keeps "Regolith Drift" (music.h);
// the change of music tells the player the run is on. Tails past the end fold onto the start, so the
// loop has no seam.

#include "engine/audio/audio_clip.h"

namespace content {

[[nodiscard]] engine::ClipRef SynthesizeRunMusicLoop(int sampleRate);
// The same clip by name and length, all silence (for where nothing plays it).
[[nodiscard]] engine::ClipRef SilentRunMusicLoop(int sampleRate);

}  // namespace content
