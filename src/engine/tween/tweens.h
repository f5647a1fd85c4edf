#pragma once
// Tweens: values, positions, scales animated over scaled time, stepped once per frame after the
// delayed calls and routines.
//
//   engine::tween::Move(ship, {13, 2, -10}, 0.7f).SetDelay(1.5f).OnComplete([&] { ... });
//
// A tween's start value is read when it starts (after its delay). A tween whose target is destroyed
// dies quietly: no more steps, no completion. On its last step a tween sets its end value exactly.
// Starting a tween takes no heap in steady frames: its state comes from the system's pool (a finished
// one goes back once no handle holds it) and its callbacks keep a few references in place
// (`InlineFunction`).

#include <glm/glm.hpp>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/inline_function.h"
#include "engine/tween/easing.h"

namespace engine {

struct TweenState {
  std::shared_ptr<detail::Handle> target;  // the object or component animated
  float duration = 0;
  float delay = 0;
  float elapsed = 0;  // includes the delay
  Ease ease = Ease::Default;
  bool finished = false;
  InlineFunction<void(float)> apply;        // eased progress 0..1 (or the value between from and to)
  InlineFunction<void()> onComplete;
  bool applyRawProgress = false;            // punch: its own shape, not eased
  bool applyValue = false;                  // a value tween: apply gets the value between these
  float valueFrom = 0;
  float valueTo = 0;
};

// From `from` towards `to` by eased progress t, landing on `to` itself at t = 1: the sum
// from + (to - from) does not always round back to `to` (1 + (0.2 - 1) is 0.19999999).
template <class T>
[[nodiscard]] T TweenLerp(const T& from, const T& to, float t) {
  return t == 1.0f ? to : from + (to - from) * t;
}

// A tween's step that reads its start from `target` in its first call, which comes right after the
// tween starts (after its delay), and keeps it in itself: `read(target)` gives the start,
// `apply(target, from, k)` sets the value for eased progress k. The target is kept once, so the step
// stays small enough to live inside its InlineFunction.
template <class Target, class Read, class Apply>
[[nodiscard]] auto FromStart(Target target, Read read, Apply apply) {
  using From = std::remove_cvref_t<decltype(read(target))>;
  auto step = [target = std::move(target), read = std::move(read), apply = std::move(apply), from = From(),
               started = false](float k) mutable {
    if (!started) from = read(target), started = true;
    apply(target, from, k);
  };
  static_assert(sizeof(step) <= InlineFunction<void(float)>::kRoom, "a tween's step takes no heap");
  return step;
}

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetEase(Ease ease);
  TweenHandle& OnComplete(InlineFunction<void()> callback);
  void Kill();  // stops without completing
  [[nodiscard]] bool active() const { return state_ && !state_->finished; }

 private:
  std::shared_ptr<TweenState> state_;
};

class Tweens : public EngineService {
 public:
  explicit Tweens(Engine& engine);
  ~Tweens() override;

  // The general form: `apply` receives eased progress 0..1 every frame from the end of the delay on
  // (`FromStart` makes one that reads its start first).
  TweenHandle Custom(const detail::ObjectBase& target, float duration, InlineFunction<void(float)> apply);
  TweenHandle Value(const detail::ObjectBase& target, float from, float to, float duration,
                    InlineFunction<void(float)> setter);
  TweenHandle Move(GameObject& object, const glm::vec3& to, float duration);
  TweenHandle MoveLocal(GameObject& object, const glm::vec3& to, float duration);
  TweenHandle Scale(GameObject& object, const glm::vec3& to, float duration);
  // A decaying shake about the start that ends exactly at it: `vibrato` swings (at least 1), evenly
  // spread over the duration and alternating, first along `strength`, then back past the start, and
  // so on; their reach falls linearly from the first to nothing at the end. `elasticity` 0..1 is how
  // far a back swing goes relative to the swing along the punch (1: as far; 0: never past the start).
  // The shape is its own: SetEase does not change it.
  TweenHandle PunchPosition(GameObject& object, const glm::vec3& strength, float duration, int vibrato,
                            float elasticity);

  void Step(float deltaTime);
  [[nodiscard]] size_t activeCount() const { return tweens_.size(); }

  // States made with the system, for the tweens of a busy moment (a window, a level-up, a departure).
  static constexpr std::size_t kPreparedStates = 32;

 private:
  TweenHandle Add(const detail::ObjectBase& target, float duration);
  std::shared_ptr<TweenState> TakeState();
  Engine& engine_;
  int hook_;
  std::vector<std::shared_ptr<TweenState>> tweens_;
  std::vector<std::shared_ptr<TweenState>> spare_;  // finished, held by no handle: ready to be taken
  std::vector<std::shared_ptr<TweenState>> held_;   // finished, still held by a handle
};

// Shorthands on the current engine's tweens.
namespace tween {
Tweens& System();
TweenHandle Value(const detail::ObjectBase& target, float from, float to, float duration,
                  InlineFunction<void(float)> setter);
TweenHandle Move(GameObject& object, const glm::vec3& to, float duration);
TweenHandle Scale(GameObject& object, const glm::vec3& to, float duration);
TweenHandle PunchPosition(GameObject& object, const glm::vec3& strength, float duration, int vibrato,
                          float elasticity);
}  // namespace tween

}  // namespace engine
