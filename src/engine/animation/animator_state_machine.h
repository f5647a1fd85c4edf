#pragma once
// AnimatorStateMachine: parameters, per-layer state and cross-fades of one animator; no scene needed.
// The Animator component owns one, advances it late in every frame and puts its pose on the bones.
// See animator_controller.h for how states, transitions, triggers and speeds behave.
//
// Parameters: setting one that the controller does not have, or through the wrong kind (SetBool on a
// trigger), logs a warning and changes nothing; getting one reads its value (0 / false if unknown).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/pose.h"

namespace engine {

class AnimatorStateMachine {
 public:
  AnimatorStateMachine() = default;
  explicit AnimatorStateMachine(AnimatorControllerRef controller);

  // Starts over with this controller: parameters at their defaults, layers in their default states.
  // Its names are looked up here, once: the controller must not change while the machine plays it.
  void SetController(AnimatorControllerRef controller);
  [[nodiscard]] const AnimatorControllerRef& controller() const { return controller_; }

  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  [[nodiscard]] float GetFloat(std::string_view name) const;
  [[nodiscard]] int GetInteger(std::string_view name) const;
  [[nodiscard]] bool GetBool(std::string_view name) const;  // bools and triggers
  [[nodiscard]] bool HasParameter(std::string_view name) const;

  // Jumps straight to a state (no cross-fade) on `layer`, or on every layer that has it (layer -1).
  // With kNoTimeGiven a state already playing keeps its time; otherwise it starts at normalisedTime.
  void Play(std::string_view state, int layer = -1, float normalisedTime = kNoTimeGiven);
  // The same by position in the layer's state list (0: each layer's first state).
  void Play(int stateIndex, int layer = -1, float normalisedTime = kNoTimeGiven);

  // Advances every layer by `seconds` (already scaled by the animator's own speed), finishes
  // cross-fades, then fires at most one transition per layer.
  void Update(float seconds);

  [[nodiscard]] Pose Evaluate() const;
  // The same into `out` (cleared first; Pose::Clear), reusing its entries and the machine's own
  // scratch poses: what an animator does every frame, without heap allocations.
  void Evaluate(Pose& out) const;
  // Makes the entries of every bone the controller's clips move in `out` and in the machine's own
  // working poses (Pose::Reserve), and finds the curves' slots in them, so that no later Evaluate
  // into `out` allocates.
  void ReserveEntries(Pose& out) const;

  [[nodiscard]] int layerCount() const { return static_cast<int>(layers_.size()); }
  [[nodiscard]] std::string_view currentState(int layer = 0) const;  // the target while cross-fading
  [[nodiscard]] float normalisedTime(int layer = 0) const;           // of that state, counting loops
  [[nodiscard]] bool isInTransition(int layer = 0) const;

 private:
  struct Value {
    AnimatorParameterType type;
    float value;
  };
  struct LayerRuntime {
    int state = 0;
    float time = 0;  // normalised, counting loops
    int next = -1;   // cross-fading towards this state
    float nextTime = 0;
    float fadeElapsed = 0, fadeDuration = 0;
  };

  [[nodiscard]] int ParameterIndex(std::string_view name) const;
  Value* Writable(std::string_view name, AnimatorParameterType type, const char* operation);
  // The controller's names as indices, found once when it is set: a frame compares no names.
  struct StateLinks {
    int speedParameter = -1;  // a float parameter, or -1: the state plays at its own speed
    int firstOfName = 0;      // the first state with this state's name (what a transition's name finds)
  };
  struct TransitionLinks {
    bool any = false;            // from kAnyState
    int from = -1, to = -1;      // StateIndex of the names (-1: none)
    std::vector<int> parameters;  // each condition's parameter (-1: none)
  };
  struct LayerLinks {
    std::vector<StateLinks> states;
    std::vector<TransitionLinks> transitions;
  };
  void Link();
  [[nodiscard]] float Multiplier(int speedParameter) const;
  [[nodiscard]] float Advance(const AnimatorState& state, const StateLinks& links, float time, float seconds) const;
  [[nodiscard]] bool Holds(const AnimatorCondition& condition, int parameter) const;
  void TryTransitions(std::size_t layerIndex);
  void Start(std::size_t layerIndex, int state, float duration);
  [[nodiscard]] int StateIndex(const AnimatorLayer& layer, std::string_view name) const;
  void SampleState(std::size_t layerIndex, int state, float time, Pose& pose, bool bySlot) const;
  // Whether the clips' curves can be sampled by slot into `out` and the scratch poses (all three with
  // the same bones, every bone the clips move among them); finds the slots when a layout changed.
  // The three poses' own slots are found here too, so that no frame after allocates.
  bool BindSlots(Pose& out) const;

  // Each curve's slot in the poses, for the layouts they were found for.
  struct CurveSlots {
    std::uint64_t out = 0, layer = 0, fade = 0;  // 0: no pose's layout
    bool usable = false;
    std::vector<int> slots;                         // every state's curves, layer by layer
    std::vector<std::vector<std::size_t>> first;  // where each state's curves start in slots
  };

  AnimatorControllerRef controller_;
  std::vector<Value> values_;
  std::vector<LayerRuntime> layers_;
  std::vector<LayerLinks> links_;  // one per layer of the controller
  mutable Pose layerScratch_, fadeScratch_;  // storage only: no state between two Evaluate calls
  mutable CurveSlots curveSlots_;
};

}  // namespace engine
