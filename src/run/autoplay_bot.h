#pragma once
// AutoplayBot: plays a run on its own (--autoplay). It looks at what lies ahead on the track (the
// director's spawned objects, track_survey.h) and drives the runner only as a player's keys do: it
// holds A or D to change lane, W to jump and S to slide or fall fast, through the engine's scripted
// input (so a recorded session replays without the bot). A key wanted in one frame is down from the
// next frame's input phase, the frame whose Update the runner reads it in.
//
// Every frame while the run goes it
//  - rates each lane by how far it stays passable (walls, sets too long to jump at the speed, a jump
//    followed too closely by a bar to slide under ...) and moves towards the best reachable lane,
//    preferring the lane of the coins when the lanes are equally good;
//  - slides when a bar is about to reach it, and keeps the slide going until the bar has passed;
//  - jumps at the last comfortable moment that a step-by-step replay of the runner's jump (the same
//    per-step constants) shows to clear everything ahead, and falls fast when that is what clears it;
//  - when no replay gets through (a lane change may still come), does what lasts longest, at the
//    last moment that lasts as long;
//  - moves for coins only while nothing is near in the lanes it crosses.
// When the run is lost it reports once, through the loss handler if it was given one. The game's own
// "run over:" line is the run report's (run_report.h), not the bot's.

#include <array>
#include <bitset>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/input/key.h"
#include "run/autoplay_replay.h"
#include "run/track_survey.h"

namespace engine {
class BoxCollider;
class Engine;
class GameObject;
}  // namespace engine

namespace run {

class マネージャー;
class プレイヤー;

struct RunResult {
  long long score = 0;  // rounded up, as shown
  int coins = 0;
  float seconds = 0;    // of running, from the first row to the crash
};

// "run over: score S coins C time T", T in seconds with one decimal.
[[nodiscard]] std::string RunOverLine(const RunResult& result);

class AutoplayBot : public engine::Behaviour {
 public:
  using LossHandler = std::function<void(const RunResult&)>;
  explicit AutoplayBot(LossHandler onLoss = {});

  void Update() override;
  void LateUpdate() override;  // the hand: presses and lets go of the keys

  [[nodiscard]] bool reported() const { return reported_; }
  // The run goes on after a continue: play it, and report its next loss too.
  void Resume() { reported_ = false; }

 private:
  using Start = BotReplay::Start;

  bool FindPlayers();
  // The runner's ground test (プレイヤー::isGrounded) for a runner at `at`.
  [[nodiscard]] bool Grounded(const プレイヤー& runner, const glm::vec3& at);
  void ReportLoss();
  void MergeLanes();
  [[nodiscard]] float ClearDistance(int lane, float speed, float from) const;
  [[nodiscard]] bool CanEnter(int lane, float speed, float lead);
  // Nothing near in the lanes from `from` to `to`.
  [[nodiscard]] bool Calm(int from, int to, float speed) const;
  [[nodiscard]] int CoinLaneAhead() const;
  void ChooseLane(float speed);
  void Act(float speed);
  [[nodiscard]] float JumpWindowAbove(float top) const;
  // A replay of the runner against `hazards`, which must stay as they are while it is used.
  [[nodiscard]] BotReplay Replay(const std::vector<Hazard>& hazards, float speed) const;

  LossHandler onLoss_;
  engine::Ref<マネージャー> director_;
  engine::Ref<プレイヤー> runner_;
  engine::Ref<engine::BoxCollider> floor_;  // the track's floor, the solid under the ground tiles
  bool floorSought_ = false;
  bool reported_ = false;
  float runSeconds_ = 0;
  float standY_ = 0.0f;  // the runner's feet when standing on the ground (the lowest seen)
  Start now_{0, 0, true, false};  // the runner as this frame found it
  std::vector<Hazard> hazards_;   // this frame's survey, merged per lane
  std::vector<Hazard> relevant_;  // of the lanes the runner is in or entering
  std::vector<Hazard> laneScratch_;  // of a lane it might enter

  // The hand on the keys.
  static constexpr std::array<engine::Key, 4> kHandKeys{engine::Key::A, engine::Key::D, engine::Key::W, engine::Key::S};
  void Want(engine::Key key);
  std::bitset<engine::kKeyCount> wanted_, held_;
};

// Whether the runner's ground test (プレイヤー::isGrounded) from a runner at `at` plainly goes into
// `floor`: a solid box taking part in ray casts that the ray starts above and enters further than the
// ray test's margin. Its answer is then yes, whatever else the ray meets.
[[nodiscard]] bool PlainlyOnFloor(const engine::BoxCollider& floor, const glm::vec3& at);

// Adds an object with the bot to the scene being built (or the current one).
engine::GameObject& AttachAutoplayBot(engine::Engine& engine, AutoplayBot::LossHandler onLoss = {});

}  // namespace run
