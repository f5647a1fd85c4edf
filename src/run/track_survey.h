#pragma once
// What lies ahead on the track, as the autoplay bot and the fairness tests see it: every solid collider
// of the spawned objects (MoveObjects) that is shown, as a box per lane it blocks, with how the runner
// gets past it.
//
// Heights are world units above the ground (y = 0). The runner's body spans about 0 to 2 standing and
// 0.2 to 0.5 sliding; its obstacle probe is 1.1 above its feet (0.1 sliding).
//   Slide  the bottom is at least kSlideClearance up: a sliding runner passes under it
//   Jump   the top is at most kJumpClearance: a jump clears it (if it is not too long for the speed)
//   Wall   neither: only a lane change passes it

#include <vector>

namespace run {

class マネージャー;

enum class Passage { Jump, Slide, Wall };

inline constexpr float kSlideClearance = 0.7f;
inline constexpr float kJumpClearance = 2.6f;
inline constexpr float kLaneHalfWidth = 0.6f;  // a collider within this of a lane's centre blocks it

struct Hazard {
  int lane = 0;       // 0, 1, 2
  float zNear = 0;    // the face towards the runner
  float zFar = 0;
  float bottom = 0;
  float top = 0;
  Passage passage = Passage::Wall;
};

[[nodiscard]] Passage PassageFor(float bottom, float top);

// Appends the hazards of the director's spawned objects to `out` (cleared first), nearest first per lane.
void SurveyTrack(const マネージャー& director, std::vector<Hazard>& out);

}  // namespace run
