#pragma once
// BotReplay: the autoplay bot's step-by-step replay of the runner (the same per-step constants as
// プレイヤー::FixedUpdate) against one list of hazards at one speed, playing as the bot plays: a jump at
// a chosen step, a fast fall and a slide whenever a bar comes, a jump again when the next set comes too
// soon for a decision of its own. It tells how many steps the runner lasts.
//
// A replay object belongs to one list of hazards, one speed and one jump power: the list must not
// change while the object is in use. Replays asked of the same object share what they found: once two
// replays are standing on the ground in the same state at the same step (past their jumps, at the
// step the quiet approach to the next set ends), the rest of the replay is the same and is not played
// twice. Shortcuts(false) plays every replay through, step by step, to test against.

#include <array>
#include <cstdint>
#include <vector>

#include "run/track_survey.h"

namespace run {

class BotReplay {
 public:
  static constexpr int kSteps = 120;  // a replay looks this many physics steps ahead
  static constexpr float kStep = 0.02f;  // one physics step, in seconds
  static constexpr float kExtraFall = 0.2f;  // an airborne runner's fall a step beyond its jumppower
  static constexpr float kBodyHalfDepth = 0.58f;
  // How much an airborne runner's jumppower falls a step, for its jump power setting.
  [[nodiscard]] static float Falloff(float jumpPower) { return jumpPower == 0.67f ? 0.04f : 0.03f; }

  struct Start {
    float h;        // feet above the standing height
    float jp;       // the runner's jumppower
    bool grounded;
    bool sliding;
  };
  // What the replay does in its first step while in the air: as the bot would (Auto), fall fast
  // (Drop) or not (Hold).
  enum class FirstStep { Auto, Drop, Hold };

  // `jumpPower`: the runner's jumppowerSetting.
  BotReplay(const std::vector<Hazard>& hazards, float speed, float jumpPower);

  // Steps the runner lasts with a jump at step `jumpAt` + 1 (none when negative); more than kSteps
  // when it gets through: back on the ground past the set the jump is for, with nothing at it.
  [[nodiscard]] int StepsSurvived(const Start& start, int jumpAt, FirstStep first = FirstStep::Auto);
  [[nodiscard]] bool Safe(const Start& start, int jumpAt) { return StepsSurvived(start, jumpAt) > kSteps; }

  // Off: every replay is played through step by step, as the shortcuts must answer.
  void Shortcuts(bool on) { shortcuts_ = on; }
  // How many replays ended on what an earlier one had found.
  [[nodiscard]] int tailsReused() const { return tailsReused_; }

  // The nearest hazard not yet behind the runner, `shift` units further on; null if none.
  [[nodiscard]] static const Hazard* Nearest(const std::vector<Hazard>& hazards, float shift);
  [[nodiscard]] static bool BarComing(const Hazard* nearest, float shift, float speed);

 private:
  // A replay's state where a quiet approach ends, and the replay's outcome from there.
  struct Tail {
    int k;
    std::uint32_t h, jp;  // bits
    bool sliding;
    const Hazard* nearest;
    int outcome;
  };
  static constexpr int kTails = 24;

  [[nodiscard]] int QuietSteps(const Hazard& target, int k) const;
  [[nodiscard]] int Glide(int from, int jumpAt, const Hazard& nearest, float farthest, float& h, float& jp) const;
  [[nodiscard]] const Tail* FindTail(const Tail& state) const;

  const std::vector<Hazard>& hazards_;
  float speed_;
  float jumpPower_;
  bool shortcuts_ = true;
  std::array<Tail, kTails> tails_;  // the first tailCount_ are filled
  int tailCount_ = 0;
  int tailsReused_ = 0;
};

}  // namespace run
