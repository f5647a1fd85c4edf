#include "run/autoplay_replay.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace run {

namespace {

// The runner as the bot replays it, in world units above its standing feet.
constexpr float kStep = BotReplay::kStep;
constexpr float kGroundReach = 0.2f;       // the ground test sees this far below the feet
constexpr float kExtraFall = BotReplay::kExtraFall;
constexpr float kStandingProbe = 1.06f;    // 1.1 above feet that stand 0.04 into the ground line
constexpr float kSlidingProbe = 0.3f;
constexpr float kStandingTop = 1.96f;
constexpr float kSlidingBottom = 0.16f, kSlidingTop = 0.5f;
constexpr float kProbeReach = 0.75f;       // 0.7, and a little for the frame's step
constexpr float kBodyHalfDepth = BotReplay::kBodyHalfDepth;
constexpr float kDropLead = 0.16f;        // seconds of the next set's approach a fast fall needs to land and jump
constexpr int kSteps = BotReplay::kSteps;

bool Overlaps(float a0, float a1, float b0, float b1) { return a0 < b1 && b0 < a1; }

// Whether `hz`, not yet behind the runner `shift` units further on, is nearer than `nearest` (or there
// is none yet): one step of the search for the nearest hazard.
bool NearerAhead(const Hazard& hz, float shift, const Hazard* nearest) {
  return hz.zFar - shift > -kBodyHalfDepth && (nearest == nullptr || hz.zNear < nearest->zNear);
}

// Coming down with nothing under the runner while the next set is near: land early, to be ready for it.
bool ShouldDrop(const Hazard* nearest, float shift, float speed, float jumppower) {
  if (jumppower >= 0.0f || jumppower <= -1.0f || nearest == nullptr) return false;
  const float ahead = nearest->zNear - shift;
  return ahead > kBodyHalfDepth + speed * kDropLead && ahead < speed * 0.55f;
}

// The first step in [low, high) where `holds` does, high if none does: once it holds at a step, it
// holds at every later one.
template <class Holds>
int FirstStepWhere(int low, int high, const Holds& holds) {
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (holds(mid)) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}

// How far the track has come towards the runner at the start of a replayed step (steps count from 1).
float ShiftAt(float speed, int step) { return speed * kStep * static_cast<float>(step - 1); }

}  // namespace

BotReplay::BotReplay(const std::vector<Hazard>& hazards, float speed, float jumpPower)
    : hazards_(hazards), speed_(speed), jumpPower_(jumpPower) {}

const Hazard* BotReplay::Nearest(const std::vector<Hazard>& hazards, float shift) {
  const Hazard* nearest = nullptr;
  for (const Hazard& hz : hazards)
    if (NearerAhead(hz, shift, nearest)) nearest = &hz;
  return nearest;
}

bool BotReplay::BarComing(const Hazard* nearest, float shift, float speed) {
  return nearest != nullptr && nearest->passage == Passage::Slide &&
         nearest->zNear - shift < kProbeReach + speed * 0.15f + 0.3f;
}

int BotReplay::StepsSurvived(const Start& start, int jumpAt, FirstStep first) {
  const std::vector<Hazard>& hazards = hazards_;
  const float speed = speed_;
  constexpr int kGetsThrough = kSteps + 1;
  float h = start.h, jp = start.jp;
  bool sliding = start.sliding;
  const float falloff = Falloff(jumpPower_);
  const Hazard* target = jumpAt >= 0 ? Nearest(hazards, 0.0f) : nullptr;
  // Nearest(hazards, shift) of the step being replayed: each step's walk over the hazards finds the
  // next step's, with the same tests in the same order.
  const Hazard* nearest = Nearest(hazards, ShiftAt(speed, 1));
  // Once the farthest hazard is behind the runner the way the walk below skips it, they all are, for
  // good (the shift only grows): nothing can stop the runner any more, and past its jump step the
  // replay could only end in getting through.
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  float farthest = -kInfinity;
  bool wellFormed = true;  // no NaN, each near face before its far one
  for (const Hazard& hz : hazards) {
    farthest = std::isnan(hz.zFar) ? kInfinity : std::max(farthest, hz.zFar);
    wellFormed = wellFormed && !std::isnan(hz.zNear) && !std::isnan(hz.zFar) && hz.zNear <= hz.zFar;
  }
  const bool fallsBehind = speed >= 0.0f;
  bool wasNear = false;
  // The states this replay passed that others may come to, and the outcome they lead to.
  std::array<Tail, 4> pending;
  int pendingCount = 0;
  const auto Finish = [&](int outcome) {
    for (int i = 0; i < pendingCount && tailCount_ < kTails; ++i) {
      pending[static_cast<size_t>(i)].outcome = outcome;
      tails_[static_cast<size_t>(tailCount_++)] = pending[static_cast<size_t>(i)];
    }
    return outcome;
  };
  for (int k = 1; k <= kSteps; ++k) {
    float shift = ShiftAt(speed, k);
    if (fallsBehind && k > jumpAt + 1 && farthest - shift < -kBodyHalfDepth - 0.1f) return Finish(kGetsThrough);
    if (shortcuts_ && fallsBehind && !wasNear && h == 0.0f && jp <= 0.0f && k > jumpAt + 1 && target != nullptr) {
      k = QuietSteps(*target, k);
      if (k > kSteps) return Finish(kGetsThrough);
      shift = ShiftAt(speed, k);
      // From here on the replay depends on nothing but this state: another replay of this list that
      // came to it has played the rest already.
      const Tail state{k, std::bit_cast<std::uint32_t>(h), std::bit_cast<std::uint32_t>(jp), sliding, nearest, 0};
      if (const Tail* known = FindTail(state)) {
        ++tailsReused_;
        return Finish(known->outcome);
      }
      if (pendingCount < static_cast<int>(pending.size())) pending[static_cast<size_t>(pendingCount++)] = state;
    }
    const bool grounded = h <= kGroundReach;
    if (k == jumpAt + 1) {
      if (!grounded) return Finish(k - 1);
      jp = jumpPower_;
      sliding = false;
    } else if (k == 1 && first != FirstStep::Auto && !grounded) {
      if (first == FirstStep::Drop) jp = -1.0f;
    } else if (BarComing(nearest, shift, speed)) {
      if (grounded) {
        sliding = true;
      } else if (nearest->zNear - shift > kBodyHalfDepth) {
        jp = -1.0f;
      }
    } else if (!grounded && ShouldDrop(nearest, shift, speed, jp)) {
      jp = -1.0f;
    } else if (grounded && k > jumpAt + 1 && nearest != nullptr && nearest->passage == Passage::Jump &&
               nearest->zNear - shift < kBodyHalfDepth + speed * kStep * 5.0f) {
      jp = jumpPower_;  // the next set comes too soon for a decision of its own: jump again
      sliding = false;
    }
    if (grounded) {
      h = std::max(0.0f, h + jp);
    } else {
      h = std::max(0.0f, h + jp - kExtraFall);
      jp -= falloff;
    }
    const float nextShift = ShiftAt(speed, k + 1);
    // Off the ground with the nearest hazard beyond the probe's reach, and not behind a step on: no
    // hazard meets the probe or the body (the others are as far or behind, each its near face before
    // its far one), the nearest stays the nearest, and the replay cannot end here. What counts as near
    // is asked only of a runner back on the ground; near is assumed, which only keeps the next step
    // from skipping a quiet approach.
    if (shortcuts_ && wellFormed && h > 0.0f && nearest != nullptr && nearest->zNear - shift > kProbeReach &&
        nearest->zFar - nextShift > -kBodyHalfDepth) {
      wasNear = true;
      if (fallsBehind) k = Glide(k + 1, jumpAt, *nearest, farthest, h, jp) - 1;
      continue;
    }
    const float probe = h + (sliding ? kSlidingProbe : kStandingProbe);
    const float bodyBottom = sliding ? h + kSlidingBottom : h;
    const float bodyTop = sliding ? h + kSlidingTop : h + kStandingTop;
    bool near = false;
    const Hazard* next = nullptr;
    for (const Hazard& hz : hazards) {
      if (NearerAhead(hz, nextShift, next)) next = &hz;  // Nearest(hazards, nextShift), in the same walk
      const float zn = hz.zNear - shift, zf = hz.zFar - shift;
      if (zf < -kBodyHalfDepth - 0.1f) continue;
      if (zn < kBodyHalfDepth + speed * 0.12f) near = true;
      if (zn > -0.02f && zn <= kProbeReach && probe >= hz.bottom - 0.05f && probe <= hz.top + 0.05f) return Finish(k - 1);
      if (zn < kBodyHalfDepth && zf > -kBodyHalfDepth &&
          Overlaps(bodyBottom, bodyTop, hz.bottom + 0.02f, hz.top - 0.02f))
        return Finish(k - 1);
    }
    // Back on the ground past the set this jump is for, with nothing at the runner: what follows is
    // for later decisions.
    const bool passed = target == nullptr || target->zFar - shift < -kBodyHalfDepth;
    if (h <= 0.0f && k > jumpAt + 1 && !near && passed) return Finish(kGetsThrough);
    nearest = next;
    wasNear = near;
  }
  return Finish(kGetsThrough);
}

// The steps from `from` on that the runner spends in the air as the step before it did: off the ground,
// the same nearest hazard beyond the probe's reach and not behind a step on, so that each changes only
// its height and jumppower and ends where the step-by-step walk skips the hazards. The tests that could
// end that on the shift alone only come true as it grows with the step (speed not negative), so the
// first step where any of them does is found by halving: the far face of every hazard behind, a bar
// coming, the nearest within the probe's reach or behind a step on; and no step reaches the jump.
// Before it, a step is played here unless it starts on the ground, would start a fast fall (which
// turns on jumppower too) or would end on the ground. Returns the first step not played.
int BotReplay::Glide(int from, int jumpAt, const Hazard& nearest, float farthest, float& h, float& jp) const {
  const float speed = speed_;
  const bool pastJump = jumpAt + 1 < from;
  const int cap = pastJump ? kSteps + 1 : std::min(jumpAt + 1, kSteps + 1);
  const auto mayEnd = [&](int step) {
    const float shift = ShiftAt(speed, step);
    return (pastJump && farthest - shift < -kBodyHalfDepth - 0.1f) || BarComing(&nearest, shift, speed) ||
           !(nearest.zNear - shift > kProbeReach) || !(nearest.zFar - ShiftAt(speed, step + 1) > -kBodyHalfDepth);
  };
  const int until = FirstStepWhere(from, cap, mayEnd);
  const float falloff = Falloff(jumpPower_);
  int step = from;
  for (; step < until; ++step) {
    if (h <= kGroundReach || ShouldDrop(&nearest, ShiftAt(speed, step), speed, jp)) break;
    const float landed = std::max(0.0f, h + jp - kExtraFall);
    if (!(landed > 0.0f)) break;
    h = landed;
    jp -= falloff;
  }
  return step;
}

// Steps from `k` on, standing on the ground past the jump (feet at 0, no upward push) before the set it
// was for: while every hazard not yet behind is further than anything the replay reacts to (a bar to
// slide under, a set to jump again for, the probe, the body, what counts as near), such a step changes
// nothing (the nearest hazard stays the same, the runner stays down) and cannot end the replay. The
// first step that may, or kSteps + 1.
// The shift only grows with the step (a product of a non-negative speed and the step's number, each
// rounded), so once a step is not quiet none after it is: the first one is found by halving.
int BotReplay::QuietSteps(const Hazard& target, int k) const {
  const std::vector<Hazard>& hazards = hazards_;
  const float speed = speed_;
  const float shift = ShiftAt(speed, k);
  // The nearest face of those not behind: hazards behind only fall further behind.
  float nearestFace = std::numeric_limits<float>::infinity();
  for (const Hazard& hz : hazards) {
    if (std::isnan(hz.zNear) || std::isnan(hz.zFar) || hz.zFar < hz.zNear) return k;
    if (hz.zFar - shift < -kBodyHalfDepth - 0.1f) continue;
    nearestFace = std::min(nearestFace, hz.zNear);
  }
  const auto ends = [&](int step) {
    const float s = ShiftAt(speed, step);
    const float zn = nearestFace - s;
    const bool quiet = zn >= kBodyHalfDepth + speed * 0.12f && zn >= kProbeReach + speed * 0.15f + 0.3f &&
                       zn >= kBodyHalfDepth + speed * kStep * 5.0f && zn >= kBodyHalfDepth &&
                       zn > kProbeReach;
    return !quiet || target.zFar - s < -kBodyHalfDepth;
  };
  return FirstStepWhere(k, kSteps + 1, ends);
}

const BotReplay::Tail* BotReplay::FindTail(const Tail& state) const {
  for (int i = 0; i < tailCount_; ++i) {
    const Tail& t = tails_[static_cast<size_t>(i)];
    if (t.k == state.k && t.h == state.h && t.jp == state.jp && t.sliding == state.sliding &&
        t.nearest == state.nearest)
      return &t;
  }
  return nullptr;
}

}  // namespace run
