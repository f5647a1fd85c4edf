#pragma once
// The places and sizes the director animates the end-of-run screens between, shared with the scene's
// builders of those screens (src/scenes/results_ui.h), which lay them out to match.
//
// The results panel is shown at scale 0.35 and starts (and returns, after a continue) at 0.1. The
// level-up back plate sits at anchored y 170 when shown and is parked out of view at y 1000. The
// message strip is shown at anchored y -50 and hidden at y 53.

namespace run {

inline constexpr float kResultsShownScale = 0.35f;
inline constexpr float kResultsHiddenScale = 0.1f;
inline constexpr float kLevelUpBackShownY = 170.0f;
inline constexpr float kLevelUpBackParkedY = 1000.0f;
inline constexpr float kMessageShownY = -50.0f;
inline constexpr float kMessageHiddenY = 53.0f;

}  // namespace run
