#include "run/autoplay_bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "run/run_director.h"
#include "run/runner.h"
#include "run/speed_and_score.h"

namespace run {

namespace {

// The runner as the bot replays it, in world units above its standing feet.
constexpr float kStep = BotReplay::kStep;
constexpr float kExtraFall = BotReplay::kExtraFall;
constexpr float kBodyHalfDepth = BotReplay::kBodyHalfDepth;
constexpr int kReplaySteps = BotReplay::kSteps;
constexpr float kHorizon = 75.0f;
constexpr float kNothingAhead = 1000.0f;
constexpr float kLeadPerLane = 0.3f;      // seconds a move across one lane takes, for the walls ahead
constexpr float kCalmSeconds = 0.9f;      // how far ahead (in seconds) a move for coins wants nothing near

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

bool PlainlyOnFloor(const engine::BoxCollider& floor, const glm::vec3& at) {
  const engine::GameObject& object = floor.gameObject();
  if (!floor.enabled() || floor.isTrigger() || !object.activeInHierarchy() ||
      (engine::physics::LayerBit(object.layer()) & engine::physics::kDefaultRaycastLayers) == 0)
    return false;
  const engine::physics::Placement placed = floor.Place();
  if (placed.shape.kind != engine::physics::ShapeKind::Box || placed.pose.rotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
    return false;
  constexpr float kClear = 0.1f;  // twice the ray test's margin of a plain answer
  const glm::vec3 c = placed.pose.position, half = placed.shape.halfExtents;
  const float top = c.y + half.y;
  return half.y > kClear && std::abs(at.x - c.x) < half.x - kClear && std::abs(at.z - c.z) < half.z - kClear &&
         at.y + kGroundProbeLift > top + kClear && at.y + kGroundProbeLift - kGroundProbeReach < top - kClear;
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
  const glm::vec3 at = runner.transform().position();
  const bool grounded = Grounded(runner, at);
  if (grounded && !runner.isSliding) standY_ = std::min(standY_, at.y);
  // A sliding runner's position sits higher (its capsule is smaller), its feet are still on the ground.
  const float feet = grounded && runner.isSliding ? 0.0f : std::max(0.0f, at.y - standY_);
  now_ = {feet, runner.jumppower, grounded, runner.isSliding};
  SurveyTrack(*director_, hazards_);
  MergeLanes();
  ChooseLane(speed);
  Act(speed);
}

// The ray's answer without the ray where the runner stands on the floor; elsewhere (in the air, sliding,
// over a crate) it is cast. The ray would also make the physics world catch up with the scene, which
// its next step does in any case.
bool AutoplayBot::Grounded(const プレイヤー& runner, const glm::vec3& at) {
  if (!floorSought_) {
    floorSought_ = true;
    if (engine::GameObject* object = engine::Find("GroundCollider"))
      floor_ = object->GetComponent<engine::BoxCollider>();
  }
  if (const engine::BoxCollider* floor = floor_.get(); floor != nullptr && PlainlyOnFloor(*floor, at)) return true;
  return runner.isGrounded();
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
  const float falloff = BotReplay::Falloff(jp);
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
  BotReplay replay = Replay(laneScratch_, speed);
  if (replay.Safe(now, -1)) return true;
  if (!now.grounded) return false;
  for (int delay = 0; delay <= 12; delay += 2)
    if (replay.Safe(now, delay)) return true;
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
    // A coin's place is its set's matrix times its own position (Transform::position, to the bit):
    // the set's matrix once for all its coins, at its first.
    const glm::mat4* placed = nullptr;
    for (const engine::Transform* child : set->transform().children()) {
      const engine::GameObject& coin = child->gameObject();
      if (!coin.activeInHierarchy() || !coin.CompareTag("Coin")) continue;
      if (placed == nullptr) placed = &set->transform().localToWorldMatrix();
      const glm::vec3 at(*placed * glm::vec4(child->localPosition(), 1.0f));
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

BotReplay AutoplayBot::Replay(const std::vector<Hazard>& hazards, float speed) const {
  return BotReplay(hazards, speed, runner_->jumppowerSetting);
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
  BotReplay replay = Replay(relevant_, speed);
  using FirstStep = BotReplay::FirstStep;

  if (const Hazard* nearest = BotReplay::Nearest(relevant_, 0.0f); BotReplay::BarComing(nearest, 0.0f, speed)) {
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
    const int holding = replay.StepsSurvived(now_, -1, FirstStep::Hold);
    if (holding > kReplaySteps) return;
    if (replay.StepsSurvived(now_, -1, FirstStep::Drop) > holding) Want(engine::Key::S);
    return;
  }

  // A slide with nothing overhead any more runs out by itself (no key stands the runner up): a jump
  // or a lane change ends it sooner.
  const Start now{now_.h, now_.jp, true, runner.isSliding};
  const int jumpingNow = replay.StepsSurvived(now, 0);
  if (jumpingNow > kReplaySteps) {
    if (!(replay.Safe(now, 1) && replay.Safe(now, 2) && replay.Safe(now, 3)))
      Want(engine::Key::W);
    return;
  }
  // No jump from here gets through. If waiting does not either, do what lasts longest, at the last
  // moment that lasts as long: a lane change (ChooseLane) may still come in the steps it buys.
  int waiting = replay.StepsSurvived(now, -1);
  for (int delay = 1; delay <= 12 && waiting <= kReplaySteps; ++delay)
    waiting = std::max(waiting, replay.StepsSurvived(now, delay));
  if (waiting <= kReplaySteps && jumpingNow >= waiting && replay.StepsSurvived(now, 1) < jumpingNow)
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
