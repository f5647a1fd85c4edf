#pragma once
// AnimatorController: the states, transitions and parameters of an animator, as a table of data.
//
// A game defines its controller without touching the engine, e.g. a runner:
//
//   AnimatorController c;
//   c.parameters = {{"isGrounded", AnimatorParameterType::Bool, 1}, {"Jump", AnimatorParameterType::Trigger},
//                   {"Speed", AnimatorParameterType::Float, 1}};
//   AnimatorLayer& base = c.layers.emplace_back();
//   base.states = {{"Run", content::astronaut_clips::Run()}, {"Jump", content::astronaut_clips::Jump()}};
//   base.transitions = {
//       {.from = "Run", .to = "Jump", .conditions = {{"Jump", ConditionMode::If}}},
//       {.from = "Jump", .to = "Run", .conditions = {{"isGrounded", ConditionMode::If}}, .exitTime = 0.5F}};
//
// Semantics (AnimatorStateMachine runs them):
// - Each layer is in one state at a time, starting in `defaultState` (the first state when empty).
// - Transitions are tried in table order, at most one per layer per update, and only while the layer is
//   not already cross-fading. A transition fires when every condition holds and, if exitTime ≥ 0, the
//   state has played at least that many times through (normalised time, counting loops).
//   `from` = kAnyState matches every state (not the target itself unless canTransitionToSelf).
// - A trigger condition holds while the trigger is set; the transition that fires on it resets it, so
//   one SetTrigger fires one transition. An unused trigger stays set until consumed or ResetTrigger.
// - A state plays at speed × the value of its speedParameter (a float parameter; when the controller
//   has none of that name the multiplier is 1). The default "Speed" lets a game scale every state.
// - Layers after the first override only the bone properties their current clip animates, by weight.

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/pose_clip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0;  // bools and triggers: non-zero is true
};

enum class ConditionMode {
  If,        // bool or trigger is true
  IfNot,     // bool is false
  Greater,   // float or int > threshold
  Less,      // float or int < threshold
  Equals,    // int == threshold
  NotEqual,  // int != threshold
};

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

inline constexpr const char* kAnyState = "*";

struct AnimatorTransition {
  std::string from;  // a state name, or kAnyState
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float exitTime = -1.0F;  // < 0: no exit time
  float duration = 0.1F;   // cross-fade in seconds (scaled by neither state's speed); 0: a cut
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  PoseClipRef clip;  // null: the rest pose (on a later layer: leaves the layers below alone)
  float speed = 1.0F;
  std::string speedParameter = "Speed";
};

struct AnimatorLayer {
  std::string name = "Base Layer";
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // empty: the first state
  float weight = 1.0F;       // the first layer is always at full weight
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

// Checks the table: every transition names existing states and every condition an existing parameter
// of a kind its mode can test. Logs one error per mistake, naming it; true when there is none.
bool ValidateController(const AnimatorController& controller);

// Normalised time meaning "no time given": Play then keeps a state that is already playing as it is,
// and starts any other from its beginning.
inline constexpr float kNoTimeGiven = -std::numeric_limits<float>::infinity();

}  // namespace engine
