/*
 * Runs an animator controller's layers: it holds the parameter values, moves each layer between
 * states with cross-fades, and samples the current clips into a pose. Setting a controller
 * resolves its names to indices once, so updates work on numbers. Update advances times and fires
 * transitions; Evaluate reads the resulting layer state without advancing it, blending a fade
 * within its layer and then laying later layers over the first. The link tables run parallel to
 * the controller's layers, states, transitions and conditions, so the controller must not change
 * while it is in use.
 */
#include "engine/animation/animator_state_machine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "integer";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

}  // namespace

AnimatorStateMachine::AnimatorStateMachine(AnimatorControllerRef controller) {
  SetController(std::move(controller));
}

// The slot cache is dropped too, because BindSlots compares only pose layouts and would not notice
// that the curves now belong to other clips. Values are filled before Link, which reads their
// types.
void AnimatorStateMachine::SetController(AnimatorControllerRef controller) {
  controller_ = std::move(controller);
  curveSlots_ = {};
  values_.clear();
  layers_.clear();
  links_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) values_.push_back({p.type, p.defaultValue});
  for (const AnimatorLayer& layer : controller_->layers) {
    LayerRuntime runtime;
    // An unknown default state gives -1, which becomes 0, so the layer starts in its first state.
    if (!layer.defaultState.empty()) runtime.state = std::max(StateIndex(layer, layer.defaultState), 0);
    layers_.push_back(runtime);
  }
  Link();
}

// Turns the names in the controller into indices, pushing one entry per state, transition and
// condition, even for a name that is not found, so that position i in a link list always belongs
// to position i in the controller's list.
void AnimatorStateMachine::Link() {
  links_.clear();
  for (const AnimatorLayer& layer : controller_->layers) {
    LayerLinks& links = links_.emplace_back();
    for (const AnimatorState& state : layer.states) {
      StateLinks& s = links.states.emplace_back();
      const int speed = state.speedParameter.empty() ? -1 : ParameterIndex(state.speedParameter);
      // A speed parameter of another kind is left unlinked, like a missing one.
      if (speed >= 0 && values_[static_cast<std::size_t>(speed)].type == AnimatorParameterType::Float)
        s.speedParameter = speed;
      // With states Run, Jump, Run, the third gets 0: transitions name their source, so both Runs
      // must leave by the same transitions.
      s.firstOfName = StateIndex(layer, state.name);
    }
    for (const AnimatorTransition& t : layer.transitions) {
      TransitionLinks& tl = links.transitions.emplace_back();
      tl.any = t.from == kAnyState;
      tl.from = StateIndex(layer, t.from);
      tl.to = StateIndex(layer, t.to);
      // An unknown parameter stays in the list as -1; Holds then answers false, so its transition
      // cannot fire.
      for (const AnimatorCondition& c : t.conditions) tl.parameters.push_back(ParameterIndex(c.parameter));
    }
  }
}

int AnimatorStateMachine::ParameterIndex(std::string_view name) const {
  if (!controller_) return -1;
  const auto& params = controller_->parameters;
  for (std::size_t i = 0; i < params.size(); ++i)
    if (params[i].name == name) return static_cast<int>(i);
  return -1;
}

// Finds the value a setter may change, or logs why not and returns null, in which case the setter
// does nothing. The kind must match exactly: SetBool on a trigger is refused.
AnimatorStateMachine::Value* AnimatorStateMachine::Writable(std::string_view name, AnimatorParameterType type,
                                                            const char* operation) {
  const int index = ParameterIndex(name);
  const std::string controllerName = controller_ ? "'" + controller_->name + "'" : "(none)";
  if (index < 0) {
    Log::Warning(std::string(operation) + ": animator controller " + controllerName + " has no parameter '" +
                 std::string(name) + "'.");
    return nullptr;
  }
  Value& value = values_[static_cast<std::size_t>(index)];
  if (value.type != type) {
    Log::Warning(std::string(operation) + ": parameter '" + std::string(name) + "' of " + controllerName +
                 " is of kind " + TypeName(value.type) + ", not " + TypeName(type) + ".");
    return nullptr;
  }
  return &value;
}

void AnimatorStateMachine::SetFloat(std::string_view name, float value) {
  if (Value* v = Writable(name, AnimatorParameterType::Float, "SetFloat")) v->value = value;
}

void AnimatorStateMachine::SetInteger(std::string_view name, int value) {
  if (Value* v = Writable(name, AnimatorParameterType::Int, "SetInteger"))
    v->value = static_cast<float>(value);
}

void AnimatorStateMachine::SetBool(std::string_view name, bool value) {
  if (Value* v = Writable(name, AnimatorParameterType::Bool, "SetBool")) v->value = value ? 1.0F : 0.0F;
}

void AnimatorStateMachine::SetTrigger(std::string_view name) {
  if (Value* v = Writable(name, AnimatorParameterType::Trigger, "SetTrigger")) v->value = 1.0F;
}

void AnimatorStateMachine::ResetTrigger(std::string_view name) {
  if (Value* v = Writable(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->value = 0.0F;
}

// Unlike the setters, the getters check no kind and log nothing: a missing parameter reads as 0,
// and a bool or trigger reads as 0 or not 0.
float AnimatorStateMachine::GetFloat(std::string_view name) const {
  const int i = ParameterIndex(name);
  return i < 0 ? 0.0F : values_[static_cast<std::size_t>(i)].value;
}

int AnimatorStateMachine::GetInteger(std::string_view name) const {
  // Rounds to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  return static_cast<int>(std::lround(GetFloat(name)));
}

bool AnimatorStateMachine::GetBool(std::string_view name) const {
  return GetFloat(name) != 0.0F;
}

bool AnimatorStateMachine::HasParameter(std::string_view name) const {
  return ParameterIndex(name) >= 0;
}

int AnimatorStateMachine::StateIndex(const AnimatorLayer& layer, std::string_view name) const {
  for (std::size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) return static_cast<int>(i);
  return -1;
}

// A negative layer means each layer that has the state; layers without it are left as they are,
// and the warning comes only when none was found. Parameters and set triggers are not touched.
void AnimatorStateMachine::Play(std::string_view state, int layer, float normalisedTime) {
  if (!controller_) return;
  bool found = false;
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    if (layer >= 0 && static_cast<std::size_t>(layer) != l) continue;
    const int index = StateIndex(controller_->layers[l], state);
    if (index < 0) continue;
    found = true;
    LayerRuntime& runtime = layers_[l];
    // Only the "no time given" value can leave a layer alone, and only when it is not fading.
    // Playing Run in the middle of a fade from Run to Jump therefore drops the fade and restarts
    // Run at 0.
    const bool keep =
        std::isinf(normalisedTime) && normalisedTime < 0 && runtime.next < 0 && runtime.state == index;
    if (keep) continue;
    runtime.state = index;
    runtime.time = std::isinf(normalisedTime) ? 0.0F : normalisedTime;
    runtime.next = -1;
  }
  if (!found)
    Log::Warning("Play: animator controller '" + controller_->name + "' has no state '" + std::string(state) +
                 "'" + (layer >= 0 ? " on layer " + std::to_string(layer) : "") + ".");
}

void AnimatorStateMachine::Play(int stateIndex, int layer, float normalisedTime) {
  if (!controller_) return;
  bool found = false;
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    if (layer >= 0 && static_cast<std::size_t>(layer) != l) continue;
    const auto& states = controller_->layers[l].states;
    if (stateIndex < 0 || static_cast<std::size_t>(stateIndex) >= states.size()) continue;
    found = true;
    // Goes through the name, so an index whose name occurs earlier in the layer plays that earlier
    // state: index 2 of Run, Jump, Run plays index 0. Passing the layer's own number keeps the
    // call from reaching other layers.
    Play(states[static_cast<std::size_t>(stateIndex)].name, static_cast<int>(l), normalisedTime);
  }
  if (!found)
    Log::Warning("Play: animator controller '" + controller_->name + "' has no state number " +
                 std::to_string(stateIndex) + ".");
}

float AnimatorStateMachine::Multiplier(int speedParameter) const {
  return speedParameter < 0 ? 1.0F : values_[static_cast<std::size_t>(speedParameter)].value;
}

// Time is counted in plays of the clip and is not wrapped here. A 2 second clip at state speed 1
// with a parameter of 1.5 moves by 0.1 * 1 * 1.5 / 2 = 0.075 in a tenth of a second. Without a
// clip, or with a length of 0, one play lasts one second, which also avoids dividing by zero.
float AnimatorStateMachine::Advance(const AnimatorState& state, const StateLinks& links, float time,
                                    float seconds) const {
  const float length = state.clip && state.clip->length > 0.0F ? state.clip->length : 1.0F;
  return time + seconds * state.speed * Multiplier(links.speedParameter) / length;
}

bool AnimatorStateMachine::Holds(const AnimatorCondition& condition, int parameter) const {
  if (parameter < 0) return false;
  const float v = values_[static_cast<std::size_t>(parameter)].value;
  switch (condition.mode) {
    case ConditionMode::If:
      return v != 0.0F;
    case ConditionMode::IfNot:
      return v == 0.0F;
    case ConditionMode::Greater:
      return v > condition.threshold;
    case ConditionMode::Less:
      return v < condition.threshold;
    case ConditionMode::Equals:
      // Both sides are rounded, so a value of 3 equals a threshold of 2.6.
      return std::lround(v) == std::lround(condition.threshold);
    case ConditionMode::NotEqual:
      return std::lround(v) != std::lround(condition.threshold);
  }
  return false;
}

// A duration of 0 or less switches at once. Only a positive one starts a fade, so whenever next is
// set fadeDuration is above 0 and Evaluate can divide by it.
void AnimatorStateMachine::Start(std::size_t layerIndex, int state, float duration) {
  LayerRuntime& runtime = layers_[layerIndex];
  if (duration <= 0.0F) {
    runtime.state = state;
    runtime.time = 0.0F;
    runtime.next = -1;
    return;
  }
  runtime.next = state;
  runtime.nextTime = 0.0F;
  runtime.fadeElapsed = 0.0F;
  runtime.fadeDuration = duration;
}

void AnimatorStateMachine::TryTransitions(std::size_t layerIndex) {
  const AnimatorLayer& layer = controller_->layers[layerIndex];
  const LayerLinks& links = links_[layerIndex];
  LayerRuntime& runtime = layers_[layerIndex];
  // A fading layer takes no transition; triggers set meanwhile stay set and can fire once the fade
  // is over.
  if (runtime.next >= 0 || layer.states.empty()) return;
  // The transitions name states: the current one is the first state of its name.
  const int current = links.states[static_cast<std::size_t>(runtime.state)].firstOfName;
  for (std::size_t ti = 0; ti < layer.transitions.size(); ++ti) {
    const AnimatorTransition& t = layer.transitions[ti];
    const TransitionLinks& tl = links.transitions[ti];
    if (!tl.any && tl.from != current) continue;
    if (tl.any && tl.to == current && !t.canTransitionToSelf) continue;
    // The time counts loops, so an exit time of 0.5 holds back only the first half of the first
    // play; at 1.3 plays the test passes straight away.
    if (t.exitTime >= 0.0F && runtime.time < t.exitTime) continue;
    bool holds = true;
    // With no conditions this stays true, so the exit time alone decides.
    for (std::size_t c = 0; c < t.conditions.size() && holds; ++c) holds = Holds(t.conditions[c], tl.parameters[c]);
    if (!holds) continue;
    const int target = tl.to;
    // Checked before the triggers are reset, so a transition that leads nowhere does not use one
    // up and later transitions can still fire on it.
    if (target < 0) continue;  // ValidateController reports it
    // The indices are all valid here, since a condition with index -1 would have failed above.
    // Only triggers are cleared; bools and numbers keep their values.
    for (const int i : tl.parameters) {
      if (values_[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger)
        values_[static_cast<std::size_t>(i)].value = 0.0F;
    }
    Start(layerIndex, target, t.duration);
    return;
  }
}

// In each layer the times advance first, then a finished fade is settled, and transitions are
// tried last, so a layer whose fade ends in this update may start its next one at once. A fade
// begun here stays at 0 until the next update. A trigger used by one layer is already cleared when
// later layers are tried.
void AnimatorStateMachine::Update(float seconds) {
  if (!controller_) return;
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    const AnimatorLayer& layer = controller_->layers[l];
    if (layer.states.empty()) continue;
    const std::vector<StateLinks>& states = links_[l].states;
    LayerRuntime& runtime = layers_[l];
    const auto state = static_cast<std::size_t>(runtime.state);
    runtime.time = Advance(layer.states[state], states[state], runtime.time, seconds);
    if (runtime.next >= 0) {
      const auto next = static_cast<std::size_t>(runtime.next);
      runtime.nextTime = Advance(layer.states[next], states[next], runtime.nextTime, seconds);
      // The absolute value lets a fade finish when the animator plays backwards. Neither state's
      // own speed counts here.
      runtime.fadeElapsed += std::abs(seconds);
      if (runtime.fadeElapsed >= runtime.fadeDuration) {
        runtime.state = runtime.next;
        // The new state keeps the time it gained while fading in: after a 0.1 second fade into a
        // 0.5 second clip at speed 1 it goes on from 0.2, not from 0.
        runtime.time = runtime.nextTime;
        runtime.next = -1;
      }
    }
    TryTransitions(l);
  }
}

void AnimatorStateMachine::SampleState(std::size_t layerIndex, int state, float time, Pose& pose,
                                       bool bySlot) const {
  const AnimatorState& s = controller_->layers[layerIndex].states[static_cast<std::size_t>(state)];
  // A state without a clip adds nothing, which leaves its bones to rest or, on a later layer, to
  // the layers below.
  if (!s.clip) return;
  if (bySlot) {
    s.clip->SampleSlots(time, pose,
                        curveSlots_.slots.data() + curveSlots_.first[layerIndex][static_cast<std::size_t>(state)]);
  } else {
    s.clip->Sample(time, pose);
  }
}

// Works out the pose slot of each clip curve, so that sampling needs no names. The result, a
// negative one included, is kept until one of the three poses changes layout. False means that
// Evaluate must go by name.
bool AnimatorStateMachine::BindSlots(Pose& out) const {
  CurveSlots& c = curveSlots_;
  if (c.out == out.layout() && c.layer == layerScratch_.layout() && c.fade == fadeScratch_.layout()) return c.usable;
  c.out = out.layout();
  c.layer = layerScratch_.layout();
  c.fade = fadeScratch_.layout();
  c.slots.clear();
  c.first.clear();
  // One slot list serves the output and both scratch poses, which is right only if all three hold
  // the same bones.
  c.usable = out.SameBones(layerScratch_) && out.SameBones(fadeScratch_);
  if (!c.usable) return false;
  for (const AnimatorLayer& layer : controller_->layers) {
    std::vector<std::size_t>& first = c.first.emplace_back();
    for (const AnimatorState& state : layer.states) {
      // Marks where this state's slots begin in the flat list. It is pushed for states without a
      // clip as well, so the list can be indexed by state number.
      first.push_back(c.slots.size());
      if (!state.clip) continue;
      for (const BoneCurve& curve : state.clip->curves) {
        const int slot = out.SlotOf(curve.bone);
        // One bone unknown to the poses rules out slots for the whole controller; the partly
        // filled list is then not read.
        if (slot < 0) return c.usable = false;
        c.slots.push_back(slot);
      }
    }
  }
  for (Pose* pose : {&out, &layerScratch_, &fadeScratch_}) pose->PrepareSlots();
  return true;
}

Pose AnimatorStateMachine::Evaluate() const {
  Pose result;
  Evaluate(result);
  return result;
}

// The first layer is sampled straight into `result` (it starts empty, so that is the same as taking
// the layer's pose); the others override it by their weights. An animator's pose, reserved for its
// controller, is filled by slot: no bone is looked up by name in a steady frame.
void AnimatorStateMachine::Evaluate(Pose& result) const {
  result.Clear();
  if (!controller_) return;
  const bool bySlot = BindSlots(result);
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    const AnimatorLayer& layer = controller_->layers[l];
    if (layer.states.empty()) continue;
    const LayerRuntime& runtime = layers_[l];
    Pose& pose = l == 0 ? result : layerScratch_;
    if (l != 0) pose.Clear();
    SampleState(l, runtime.state, runtime.time, pose, bySlot);
    if (runtime.next >= 0) {
      fadeScratch_.Clear();
      SampleState(l, runtime.next, runtime.nextTime, fadeScratch_, bySlot);
      // The share of the new state: 0.025 seconds into a 0.1 second fade gives 0.25.
      const float t = std::clamp(runtime.fadeElapsed / runtime.fadeDuration, 0.0F, 1.0F);
      if (bySlot) {
        pose.BlendTowardsSameBones(fadeScratch_, t);
      } else {
        pose.BlendTowards(fadeScratch_, t);
      }
    }
    // The first layer is already in the result, and its weight is ignored.
    if (l == 0) continue;
    const float weight = std::clamp(layer.weight, 0.0F, 1.0F);
    if (bySlot) {
      result.OverrideSameBones(pose, weight);
    } else {
      result.Override(pose, weight);
    }
  }
}

// Reserves each curve's bone in the output and in both scratch poses alike, which is what lets
// BindSlots find the same bones in all three.
void AnimatorStateMachine::ReserveEntries(Pose& out) const {
  if (!controller_) return;
  for (const AnimatorLayer& layer : controller_->layers)
    for (const AnimatorState& state : layer.states) {
      if (!state.clip) continue;
      for (const BoneCurve& curve : state.clip->curves)
        for (Pose* pose : {&out, &layerScratch_, &fadeScratch_}) pose->Reserve(curve.bone);
    }
  // And the curves' slots in the three poses, which now have every bone: a pooled prop bound at the
  // load then plays its first pose, at its first showing in the run, without the heap.
  (void)BindSlots(out);
}

// During a fade this names the state being faded in, and normalisedTime reports that state's time
// to match. The view points into the controller's own text, so it must not outlive the controller.
// A layer that does not exist, or has no states, gives an empty name.
std::string_view AnimatorStateMachine::currentState(int layer) const {
  if (!controller_ || layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return {};
  const auto& states = controller_->layers[static_cast<std::size_t>(layer)].states;
  const LayerRuntime& runtime = layers_[static_cast<std::size_t>(layer)];
  if (states.empty()) return {};
  return states[static_cast<std::size_t>(runtime.next >= 0 ? runtime.next : runtime.state)].name;
}

float AnimatorStateMachine::normalisedTime(int layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return 0.0F;
  const LayerRuntime& runtime = layers_[static_cast<std::size_t>(layer)];
  return runtime.next >= 0 ? runtime.nextTime : runtime.time;
}

bool AnimatorStateMachine::isInTransition(int layer) const {
  return layer >= 0 && static_cast<std::size_t>(layer) < layers_.size() &&
         layers_[static_cast<std::size_t>(layer)].next >= 0;
}

// Goes on after a mistake so that one call reports them all. It only reports: the state machine
// does not consult the result and simply cannot fire a transition whose target or tested parameter
// is missing.
bool ValidateController(const AnimatorController& controller) {
  bool ok = true;
  auto error = [&](const std::string& text) {
    Log::Error("Animator controller '" + controller.name + "': " + text);
    ok = false;
  };
  auto parameter = [&](const std::string& name) -> const AnimatorParameter* {
    for (const AnimatorParameter& p : controller.parameters)
      if (p.name == name) return &p;
    return nullptr;
  };
  for (const AnimatorLayer& layer : controller.layers) {
    auto has = [&](const std::string& name) {
      return std::any_of(layer.states.begin(), layer.states.end(),
                         [&](const AnimatorState& s) { return s.name == name; });
    };
    if (!layer.defaultState.empty() && !has(layer.defaultState))
      error("layer '" + layer.name + "' starts in '" + layer.defaultState + "', which it does not have.");
    for (const AnimatorTransition& t : layer.transitions) {
      const std::string label = "transition " + t.from + " -> " + t.to + " on layer '" + layer.name + "'";
      if (t.from != kAnyState && !has(t.from)) error(label + " leaves a state the layer does not have.");
      if (!has(t.to)) error(label + " leads to a state the layer does not have.");
      // Such a transition would fire as soon as its source state was current and no fade was
      // running.
      if (t.conditions.empty() && t.exitTime < 0.0F)
        error(label + " has neither conditions nor an exit time.");
      for (const AnimatorCondition& c : t.conditions) {
        const AnimatorParameter* p = parameter(c.parameter);
        if (p == nullptr) {
          error(label + " tests '" + c.parameter + "', which is not a parameter.");
          continue;
        }
        const bool logical = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
        const bool flag = p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger;
        const bool integral = c.mode == ConditionMode::Equals || c.mode == ConditionMode::NotEqual;
        // If fits bools and triggers, IfNot only bools, Greater and Less floats and integers,
        // Equals and NotEqual only integers. Equals on a float passes the first test, as neither
        // side is a flag, and is caught by the second.
        if (logical != flag || (integral && p->type != AnimatorParameterType::Int) ||
            (c.mode == ConditionMode::IfNot && p->type == AnimatorParameterType::Trigger))
          error(label + " tests the " + TypeName(p->type) + " '" + c.parameter +
                "' in a way it cannot be tested.");
      }
    }
  }
  return ok;
}

}  // namespace engine
