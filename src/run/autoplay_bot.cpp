#include "run/autoplay_bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "run/run_director.h"
#include "run/runner.h"
#include "run/speed_and_score.h"

namespace run {

namespace {

// The runner as the bot replays it, in world units above its standing feet.
constexpr float kStep = 0.02f;             // one physics step
constexpr float kGroundReach = 0.2f;       // the ground test sees this far below the feet
constexpr float kExtraFall = 0.2f;
constexpr float kStandingProbe = 1.06f;    // 1.1 above feet that stand 0.04 into the ground line
constexpr float kSlidingProbe = 0.3f;
constexpr float kStandingTop = 1.96f;
constexpr float kSlidingBottom = 0.16f, kSlidingTop = 0.5f;
constexpr float kProbeReach = 0.75f;       // 0.7, and a little for the frame's step
constexpr float kBodyHalfDepth = 0.58f;
constexpr float kDropLead = 0.16f;        // seconds of the next set's approach a fast fall needs to land and jump
constexpr int kReplaySteps = 120;
constexpr float kHorizon = 75.0f;
constexpr float kNothingAhead = 1000.0f;
constexpr float kLeadPerLane = 0.3f;      // seconds a move across one lane takes, for the walls ahead
constexpr float kCalmSeconds = 0.9f;      // how far ahead (in seconds) a move for coins wants nothing near

bool Overlaps(float a0, float a1, float b0, float b1) { return a0 < b1 && b0 < a1; }

}  // namespace

std::string RunOverLine(const RunResult& r) {
  char line[128];
  std::snprintf(line, sizeof line, "run over: score %lld coins %d time %.1f", r.score, r.coins,
                static_cast<double>(r.seconds));
  return line;
}

AutoplayBot::AutoplayBot(LossHandler onLoss) : onLoss_(std::move(onLoss)) {
  hazards_.reserve(64);
  relevant_.reserve(32);
  laneScratch_.reserve(32);
}

engine::GameObject& AttachAutoplayBot(engine::Engine& engine, AutoplayBot::LossHandler onLoss) {
  engine::GameObject& object = engine.CreateObject("AutoplayBot");
  object.AddComponent<AutoplayBot>(std::move(onLoss));
  return object;
}

bool AutoplayBot::FindPlayers() {
  if (!director_) {
    if (engine::GameObject* object = engine::Find("マネージャー")) director_ = object->GetComponent<マネージャー>();
  }
  if (director_ && !runner_) runner_ = director_->Player;
  return director_ && runner_;
}

void AutoplayBot::ReportLoss() {
  reported_ = true;
  if (onLoss_) onLoss_({ScoreRoundedUp(director_->Score), director_->CountCoin, runSeconds_});
}

// =====================================================================================================
// [SECTION] The frame
// =====================================================================================================

void AutoplayBot::Update() {
  if (reported_ || !FindPlayers()) return;
  if (!director_->isEndAn) return;
  プレイヤー& runner = *runner_;
  if (!runner.enabled()) {
    ReportLoss();
    return;
  }
  runSeconds_ = director_->LocalTime;
  if (!runner.gameObject().activeInHierarchy() || director_->Speed == 0.0f) return;

  const float speed = director_->Speed;
  // One ground test per frame: every ray cast makes the physics world catch up with the scene.
  const glm::vec3 at = runner.transform().position();
  const bool grounded = runner.isGrounded();
  if (grounded && !runner.isSliding) standY_ = std::min(standY_, at.y);
  // A sliding runner's position sits higher (its capsule is smaller), its feet are still on the ground.
  const float feet = grounded && runner.isSliding ? 0.0f : std::max(0.0f, at.y - standY_);
  now_ = {feet, runner.jumppower, grounded, runner.isSliding};
  SurveyTrack(*director_, hazards_);
  MergeLanes();
  ChooseLane(speed);
  Act(speed);
}

// Parts of one set in one lane that touch along z are one hazard: crates stacked, a wall with a slot.
void AutoplayBot::MergeLanes() {
  std::vector<Hazard>& h = hazards_;
  size_t out = 0;
  for (size_t i = 0; i < h.size(); ++i) {
    if (h[i].zFar < -1.0f) continue;
    if (out > 0 && h[out - 1].lane == h[i].lane && h[i].zNear <= h[out - 1].zFar + 0.1f) {
      Hazard& m = h[out - 1];
      m.zFar = std::max(m.zFar, h[i].zFar);
      const bool bothSlide = m.passage == Passage::Slide && h[i].passage == Passage::Slide;
      m.bottom = std::min(m.bottom, h[i].bottom);
      m.top = std::max(m.top, h[i].top);
      m.passage = bothSlide ? Passage::Slide : PassageFor(m.bottom, m.top);
      continue;
    }
    h[out++] = h[i];
  }
  h.resize(out);
}

// =====================================================================================================
// [SECTION] Lanes
// =====================================================================================================

float AutoplayBot::JumpWindowAbove(float top) const {
  float h = 0, jp = runner_->jumppowerSetting, seconds = 0;
  const float falloff = jp == 0.67f ? 0.04f : 0.03f;
  h += jp;
  for (int k = 0; k < kReplaySteps && h > 0; ++k) {
    if (h > top) seconds += kStep;
    h += jp - kExtraFall;
    jp -= falloff;
  }
  return seconds;
}

// How far along z the lane stays passable by jumping and sliding; a lane that is only hard to pass (a
// tight jump then slide) counts a little further than one that ends in a wall.
// Sets that end before `from` are not in the way (the runner would only get there after them).
float AutoplayBot::ClearDistance(int lane, float speed, float from) const {
  constexpr float kTightIsBetterThanAWall = 8.0f;
  const Hazard* previous = nullptr;
  for (const Hazard& hz : hazards_) {
    if (hz.lane != lane || hz.zFar < from) continue;
    if (hz.passage == Passage::Wall) return hz.zNear;
    if (hz.passage == Passage::Jump && hz.zFar - hz.zNear + 1.3f > speed * JumpWindowAbove(hz.top) * 0.8f)
      return hz.zNear;
    if (previous != nullptr) {
      const float gap = hz.zNear - previous->zFar;
      const bool jumpThenSlide = previous->passage == Passage::Jump && hz.passage == Passage::Slide;
      const bool slideThenJump = previous->passage == Passage::Slide && hz.passage == Passage::Jump;
      const bool twoJumps = previous->passage == Passage::Jump && hz.passage == Passage::Jump;
      if ((jumpThenSlide && gap < 1.4f + speed * 0.12f) || (slideThenJump && gap < 1.2f + speed * 0.1f) ||
          (twoJumps && gap < 1.2f + speed * 0.2f &&
           hz.zFar - previous->zNear + 1.3f > speed * JumpWindowAbove(std::max(hz.top, previous->top)) * 0.8f))
        return previous->zNear + kTightIsBetterThanAWall;
    }
    previous = &hz;
  }
  return kNothingAhead;
}

// The runner may cross into the lane over the next `lead` seconds: nothing beside it now (the runner's
// side probe would refuse the move), no wall before it is across, and a replay of the runner in that
// lane, from how it is now, finds a way past what comes there.
bool AutoplayBot::CanEnter(int lane, float speed, float lead) {
  laneScratch_.clear();
  for (const Hazard& hz : hazards_) {
    if (hz.lane != lane || hz.zFar < -0.9f) continue;
    if (hz.zNear < 0.9f) return false;
    if (hz.passage == Passage::Wall && hz.zNear < 0.9f + speed * (lead + 0.1f)) return false;
    if (hz.zNear < speed * 2.5f + 3.0f) laneScratch_.push_back(hz);
  }
  const Start& now = now_;
  if (Safe(laneScratch_, now, -1, speed)) return true;
  if (!now.grounded) return false;
  for (int delay = 0; delay <= 12; delay += 2)
    if (Safe(laneScratch_, now, delay, speed)) return true;
  return false;
}

bool AutoplayBot::Calm(int from, int to, float speed) const {
  const int low = std::min(from, to), high = std::max(from, to);
  for (const Hazard& hz : hazards_)
    if (hz.lane >= low && hz.lane <= high && hz.zFar > -1.0f && hz.zNear < speed * kCalmSeconds + 2.0f) return false;
  return true;
}

int AutoplayBot::CoinLaneAhead() const {
  float nearest = kNothingAhead;
  int lane = -1;
  for (const engine::Ref<engine::GameObject>& ref : director_->MoveObjects) {
    const engine::GameObject* set = ref.get();
    if (set == nullptr) continue;
    for (const engine::Transform* child : set->transform().children()) {
      const engine::GameObject& coin = child->gameObject();
      if (!coin.activeInHierarchy() || !coin.CompareTag("Coin")) continue;
      const glm::vec3 at = coin.transform().position();
      if (at.z < 1.5f || at.z > nearest || at.z > 30.0f) continue;
      nearest = at.z;
      lane = static_cast<int>(std::lround(at.x / kLaneSpacing)) + 1;
    }
  }
  return lane;
}

void AutoplayBot::ChooseLane(float speed) {
  プレイヤー& runner = *runner_;
  if (runner.isChangingLane) return;
  const int current = runner.Lane;
  const int coinLane = CoinLaneAhead();
  std::array<float, 3> clear{}, score{};
  for (int lane = 0; lane < 3; ++lane) {
    const float from = lane == current ? -0.8f : 0.5f + speed * 0.3f;
    clear[lane] = std::min(ClearDistance(lane, speed, from), kHorizon);
    score[lane] = clear[lane] - 0.5f * static_cast<float>(std::abs(lane - current));
    if (lane == coinLane) score[lane] += 1.0f;
  }
  // The better lanes first; the replays that tell whether a lane can be reached only for those.
  std::array<int, 3> order{0, 1, 2};
  std::sort(order.begin(), order.end(), [&](int a, int b) { return score[a] > score[b]; });
  for (int lane : order) {
    if (lane == current || score[lane] <= score[current] + 0.25f) return;
    const int step = lane > current ? 1 : -1;
    // Going for coins (or a lane that is no further clear) only while nothing is near in the lanes
    // crossed: a move in the middle of passing a set mixes up what the runner has to do.
    if (clear[lane] <= clear[current] + 0.25f && !Calm(current, lane, speed)) return;
    bool reachable = true;
    for (int l = current + step, k = 1; reachable && l != lane + step; l += step, ++k)
      reachable = CanEnter(l, speed, kLeadPerLane * static_cast<float>(k));
    if (reachable) {
      Want(step > 0 ? engine::Key::D : engine::Key::A);
      return;
    }
  }
}

// =====================================================================================================
// [SECTION] Jumping and sliding
// =====================================================================================================

namespace {
// Whether `hz`, not yet behind the runner `shift` units further on, is nearer than `nearest` (or there
// is none yet): one step of the search for the nearest hazard.
bool NearerAhead(const Hazard& hz, float shift, const Hazard* nearest) {
  return hz.zFar - shift > -kBodyHalfDepth && (nearest == nullptr || hz.zNear < nearest->zNear);
}
}  // namespace

// The nearest hazard not yet behind the runner, `shift` units further on; null if none.
const Hazard* AutoplayBot::Nearest(const std::vector<Hazard>& hazards, float shift) {
  const Hazard* nearest = nullptr;
  for (const Hazard& hz : hazards)
    if (NearerAhead(hz, shift, nearest)) nearest = &hz;
  return nearest;
}

// Coming down with nothing under the runner while the next set is near: land early, to be ready for it.
bool AutoplayBot::ShouldDrop(const Hazard* nearest, float shift, float speed, float jumppower) {
  if (jumppower >= 0.0f || jumppower <= -1.0f || nearest == nullptr) return false;
  const float ahead = nearest->zNear - shift;
  return ahead > kBodyHalfDepth + speed * kDropLead && ahead < speed * 0.55f;
}

bool AutoplayBot::BarComing(const Hazard* nearest, float shift, float speed) {
  return nearest != nullptr && nearest->passage == Passage::Slide &&
         nearest->zNear - shift < kProbeReach + speed * 0.15f + 0.3f;
}

// Replays the runner step by step against the relevant hazards, playing as the bot plays: a jump at
// step `jumpAt` + 1 (none when negative), a fast fall and a slide whenever a bar comes, until it is
// back on the ground with nothing at it. False if its probe would meet something or its body would run
// into it on the way.
bool AutoplayBot::Safe(const std::vector<Hazard>& hazards, const Start& start, int jumpAt, float speed) const {
  return StepsSurvived(hazards, start, jumpAt, speed) > kReplaySteps;
}

// The replay of Safe; how many steps the runner lasts, more than kReplaySteps when it gets through.
int AutoplayBot::StepsSurvived(const std::vector<Hazard>& hazards, const Start& start, int jumpAt,
                               float speed, FirstStep first) const {
  constexpr int kGetsThrough = kReplaySteps + 1;
  float h = start.h, jp = start.jp;
  bool sliding = start.sliding;
  const float falloff = runner_->jumppowerSetting == 0.67f ? 0.04f : 0.03f;
  const Hazard* target = jumpAt >= 0 ? Nearest(hazards, 0.0f) : nullptr;
  const auto shiftAt = [speed](int k) { return speed * kStep * static_cast<float>(k - 1); };
  // Nearest(hazards, shift) of the step being replayed: each step's walk over the hazards finds the
  // next step's, with the same tests in the same order.
  const Hazard* nearest = Nearest(hazards, shiftAt(1));
  // Once the farthest hazard is behind the runner the way the walk below skips it, they all are, for
  // good (the shift only grows): nothing can stop the runner any more, and past its jump step the
  // replay could only end in getting through.
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  float farthest = -kInfinity;
  for (const Hazard& hz : hazards) farthest = std::isnan(hz.zFar) ? kInfinity : std::max(farthest, hz.zFar);
  const bool fallsBehind = speed >= 0.0f;
  bool wasNear = false;
  for (int k = 1; k <= kReplaySteps; ++k) {
    float shift = shiftAt(k);
    if (fallsBehind && k > jumpAt + 1 && farthest - shift < -kBodyHalfDepth - 0.1f) return kGetsThrough;
    if (fallsBehind && !wasNear && h == 0.0f && jp <= 0.0f && k > jumpAt + 1 && target != nullptr) {
      k = QuietSteps(hazards, *target, k, speed);
      if (k > kReplaySteps) return kGetsThrough;
      shift = shiftAt(k);
    }
    const bool grounded = h <= kGroundReach;
    if (k == jumpAt + 1) {
      if (!grounded) return k - 1;
      jp = runner_->jumppowerSetting;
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
      jp = runner_->jumppowerSetting;  // the next set comes too soon for a decision of its own: jump again
      sliding = false;
    }
    if (grounded) {
      h = std::max(0.0f, h + jp);
    } else {
      h = std::max(0.0f, h + jp - kExtraFall);
      jp -= falloff;
    }
    const float probe = h + (sliding ? kSlidingProbe : kStandingProbe);
    const float bodyBottom = sliding ? h + kSlidingBottom : h;
    const float bodyTop = sliding ? h + kSlidingTop : h + kStandingTop;
    bool near = false;
    const float nextShift = shiftAt(k + 1);
    const Hazard* next = nullptr;
    for (const Hazard& hz : hazards) {
      if (NearerAhead(hz, nextShift, next)) next = &hz;  // Nearest(hazards, nextShift), in the same walk
      const float zn = hz.zNear - shift, zf = hz.zFar - shift;
      if (zf < -kBodyHalfDepth - 0.1f) continue;
      if (zn < kBodyHalfDepth + speed * 0.12f) near = true;
      if (zn > -0.02f && zn <= kProbeReach && probe >= hz.bottom - 0.05f && probe <= hz.top + 0.05f) return k - 1;
      if (zn < kBodyHalfDepth && zf > -kBodyHalfDepth &&
          Overlaps(bodyBottom, bodyTop, hz.bottom + 0.02f, hz.top - 0.02f))
        return k - 1;
    }
    // Back on the ground past the set this jump is for, with nothing at the runner: what follows is
    // for later decisions.
    const bool passed = target == nullptr || target->zFar - shift < -kBodyHalfDepth;
    if (h <= 0.0f && k > jumpAt + 1 && !near && passed) return kGetsThrough;
    nearest = next;
    wasNear = near;
  }
  return kGetsThrough;
}

// Steps from `k` on, standing on the ground past the jump (feet at 0, no upward push) before the set it
// was for: while every hazard not yet behind is further than anything the replay reacts to (a bar to
// slide under, a set to jump again for, the probe, the body, what counts as near), such a step changes
// nothing (the nearest hazard stays the same, the runner stays down) and cannot end the replay. The
// first step that may, or kReplaySteps + 1.
int AutoplayBot::QuietSteps(const std::vector<Hazard>& hazards, const Hazard& target, int k, float speed) {
  const auto shiftAt = [speed](int step) { return speed * kStep * static_cast<float>(step - 1); };
  float shift = shiftAt(k);
  // The nearest face of those not behind: hazards behind only fall further behind.
  float nearestFace = std::numeric_limits<float>::infinity();
  for (const Hazard& hz : hazards) {
    if (std::isnan(hz.zNear) || std::isnan(hz.zFar) || hz.zFar < hz.zNear) return k;
    if (hz.zFar - shift < -kBodyHalfDepth - 0.1f) continue;
    nearestFace = std::min(nearestFace, hz.zNear);
  }
  for (; k <= kReplaySteps; shift = shiftAt(++k)) {
    const float zn = nearestFace - shift;
    const bool quiet = zn >= kBodyHalfDepth + speed * 0.12f && zn >= kProbeReach + speed * 0.15f + 0.3f &&
                       zn >= kBodyHalfDepth + speed * kStep * 5.0f && zn >= kBodyHalfDepth &&
                       zn > kProbeReach;
    if (!quiet || target.zFar - shift < -kBodyHalfDepth) return k;
  }
  return k;
}

void AutoplayBot::Act(float speed) {
  プレイヤー& runner = *runner_;
  const glm::vec3 at = runner.transform().position();
  const int byPosition = std::clamp(static_cast<int>(std::lround(at.x / kLaneSpacing)) + 1, 0, 2);
  relevant_.clear();
  for (const Hazard& hz : hazards_)
    if ((hz.lane == runner.Lane || hz.lane == byPosition) && hz.zFar > -1.0f && hz.zNear < speed * 2.5f + 3.0f)
      relevant_.push_back(hz);

  const bool grounded = now_.grounded;

  if (const Hazard* nearest = Nearest(relevant_, 0.0f); BarComing(nearest, 0.0f, speed)) {
    const float untilPassed = (nearest->zFar + 0.8f) / std::max(speed, 1.0f);
    if (grounded) {
      if (!runner.isSliding || runner.SlidingTime < untilPassed + 0.1f) Want(engine::Key::S);
    } else if (nearest->zNear > kBodyHalfDepth) {
      Want(engine::Key::S);
    }
    return;
  }
  if (!grounded) {
    // Fall fast now only when that is what gets past (or lasts longer than) holding on for now.
    if (runner.jumppower <= -1.0f) return;
    const int holding = StepsSurvived(relevant_, now_, -1, speed, FirstStep::Hold);
    if (holding > kReplaySteps) return;
    if (StepsSurvived(relevant_, now_, -1, speed, FirstStep::Drop) > holding) Want(engine::Key::S);
    return;
  }

  // A slide with nothing overhead any more runs out by itself (no key stands the runner up): a jump
  // or a lane change ends it sooner.
  const Start now{now_.h, now_.jp, true, runner.isSliding};
  const int jumpingNow = StepsSurvived(relevant_, now, 0, speed);
  if (jumpingNow > kReplaySteps) {
    if (!(Safe(relevant_, now, 1, speed) && Safe(relevant_, now, 2, speed) && Safe(relevant_, now, 3, speed)))
      Want(engine::Key::W);
    return;
  }
  // No jump from here gets through. If waiting does not either, do what lasts longest, at the last
  // moment that lasts as long: a lane change (ChooseLane) may still come in the steps it buys.
  int waiting = StepsSurvived(relevant_, now, -1, speed);
  for (int delay = 1; delay <= 12 && waiting <= kReplaySteps; ++delay)
    waiting = std::max(waiting, StepsSurvived(relevant_, now, delay, speed));
  if (waiting <= kReplaySteps && jumpingNow >= waiting && StepsSurvived(relevant_, now, 1, speed) < jumpingNow)
    Want(engine::Key::W);
}

// =====================================================================================================
// [SECTION] The hand on the keys
// =====================================================================================================

// The keys a player holds: what the bot wants this frame goes down before the next frame and stays
// down while it is wanted; the runner reads held keys in its own Update, a frame after the decision.
void AutoplayBot::Want(engine::Key key) { wanted_[engine::KeyIndex(key)] = true; }

void AutoplayBot::LateUpdate() {
  engine::ScriptedInputSource& keys = engine().Service<engine::InputSystem>().script();
  for (const engine::Key key : kHandKeys) {
    const std::size_t i = engine::KeyIndex(key);
    if (wanted_[i] && !held_[i]) keys.PressKey(key);
    if (!wanted_[i] && held_[i]) keys.ReleaseKey(key);
  }
  held_ = wanted_;
  wanted_.reset();
}

}  // namespace run
