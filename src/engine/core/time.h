#pragma once
// Time of the running engine, read through static accessors as game code expects.
// One clock sample per frame: every reader in a frame sees the same values.
//
// deltaTime is the frame's duration times the time scale (clamped to 1/3 s per frame, so a stall or a
// scene load does not fire a burst of physics steps); inside FixedUpdate it is the fixed step.
// Physics steps run every 0.02 s of scaled time: at time scale 0.1 they come ten times less often.

#include <cstdint>

namespace engine {

struct Clock {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  double time = 0;          // scaled seconds since start
  double unscaledTime = 0;  // real seconds since start
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
  // Headless runs: frames come as fast as the machine goes, so nothing may wait on the wall clock;
  // every wait that decides the game counts in frame time (the same seed, the same game).
  bool framesAreTime = false;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static double time();
  static double unscaledTime();
  static std::int64_t frameCount();
};

}  // namespace engine
