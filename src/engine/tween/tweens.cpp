/*
 * Runs every tween from one list of shared states, stepped by a hook in the engine's tween phase.
 * The public starters all go through Custom and Add, which take a pooled state, append it to the
 * list and return a handle to the same state, so later handle calls change what the next step
 * reads. Step advances the states, calls their callbacks, then compacts the list and sends
 * finished states to the spare or the held pool. TakeState draws from those pools before it
 * allocates.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/guarded.h"
#include "engine/core/log.h"

namespace engine {

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // Step works out progress from elapsed minus delay, so changing the delay of a running tween
  // shifts its progress too. An empty handle ignores the call, as the other setters do.
  if (state_) state_->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (state_) state_->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(InlineFunction<void()> callback) {
  if (state_) state_->onComplete = std::move(callback);
  return *this;
}

void TweenHandle::Kill() {
  // Only marks the state. It stays in the list, and in activeCount, until the compaction at the
  // end of a Step.
  if (state_) state_->finished = true;
}

Tweens::Tweens(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddPhaseHook(Phase::Tweens, [this] { Step(engine_.clock().deltaTime); });
  // Room for twice the prepared states, so that moving them between the lists does not reallocate
  // until more than 64 are in one list.
  for (auto* list : {&tweens_, &spare_, &held_}) list->reserve(2 * kPreparedStates);
  for (std::size_t i = 0; i < kPreparedStates; ++i) spare_.push_back(std::make_shared<TweenState>());
}

// The hook's lambda captures this, so it must not outlive the system.
Tweens::~Tweens() { engine_.RemovePhaseHook(hook_); }

// Looks in spare_ first, then reclaims from held_, and allocates only when both have nothing to
// give.
std::shared_ptr<TweenState> Tweens::TakeState() {
  if (spare_.empty()) {
    // A handle let go of its finished tween since: that state is free again.
    for (std::shared_ptr<TweenState>& s : held_)
      if (s.use_count() == 1) spare_.push_back(std::move(s));
    // Moving a pointer out left null behind, so this drops just the states that went to spare_.
    std::erase(held_, nullptr);
  }
  if (spare_.empty()) return std::make_shared<TweenState>();
  std::shared_ptr<TweenState> state = std::move(spare_.back());
  spare_.pop_back();
  *state = TweenState();  // what a handle set on it after it finished goes too
  return state;
}

// The new state is shared by the list and the returned handle. It must be the last in the list on
// return: the callers finish setting it up through tweens_.back(). A negative duration becomes 0,
// which completes in the first step after the delay.
TweenHandle Tweens::Add(const detail::ObjectBase& target, float duration) {
  std::shared_ptr<TweenState> state = TakeState();
  state->target = target.handle();
  state->duration = std::max(0.0f, duration);
  tweens_.push_back(state);
  return TweenHandle(std::move(state));
}

TweenHandle Tweens::Custom(const detail::ObjectBase& target, float duration,
                           InlineFunction<void(float)> apply) {
  TweenHandle handle = Add(target, duration);
  tweens_.back()->apply = std::move(apply);
  return handle;
}

TweenHandle Tweens::Value(const detail::ObjectBase& target, float from, float to, float duration,
                          InlineFunction<void(float)> setter) {
  TweenHandle handle = Custom(target, duration, std::move(setter));
  // Still the state just added, since nothing was appended in between.
  TweenState& s = *tweens_.back();
  s.applyValue = true;
  s.valueFrom = from;
  s.valueTo = to;
  return handle;
}

// The built-in tweens read their start in their first step.
TweenHandle Tweens::Move(GameObject& object, const glm::vec3& to, float duration) {
  return Custom(
      object, duration,
      FromStart(
          &object.transform(), [](Transform* t) { return t->position(); },
          [to](Transform* t, const glm::vec3& from, float k) { t->SetPosition(TweenLerp(from, to, k)); }));
}

TweenHandle Tweens::MoveLocal(GameObject& object, const glm::vec3& to, float duration) {
  return Custom(object, duration,
                FromStart(
                    &object.transform(), [](Transform* t) { return t->localPosition(); },
                    [to](Transform* t, const glm::vec3& from, float k) {
                      t->SetLocalPosition(TweenLerp(from, to, k));
                    }));
}

TweenHandle Tweens::Scale(GameObject& object, const glm::vec3& to, float duration) {
  return Custom(
      object, duration,
      FromStart(
          &object.transform(), [](Transform* t) { return t->localScale(); },
          [to](Transform* t, const glm::vec3& from, float k) { t->SetLocalScale(TweenLerp(from, to, k)); }));
}

TweenHandle Tweens::PunchPosition(GameObject& object, const glm::vec3& strength, float duration, int vibrato,
                                  float elasticity) {
  // At least one swing: with zero, the sine would stay at 0 and nothing would move.
  const float swings = static_cast<float>(std::max(1, vibrato));
  const float back = std::clamp(elasticity, 0.0f, 1.0f);
  TweenHandle handle = Custom(object, duration,
                              FromStart(
                                  &object.transform(), [](Transform* t) { return t->localPosition(); },
                                  [strength, swings, back](Transform* t, const glm::vec3& start, float k) {
                                    // A sine of `swings` oscillations under a linear decay; swings back past
                                    // the start are scaled by the elasticity. Zero at k = 1, so it ends
                                    // exactly where it began.
                                    const float wave = std::sin(k * swings * std::numbers::pi_v<float>);
                                    const float decay = 1.0f - k;
                                    // With 2 swings and elasticity 0.5, k = 0.25 gives wave 1 and
                                    // decay 0.75, so 0.75 of the strength; k = 0.75 gives wave -1,
                                    // halved and decayed by 0.25, so -0.125.
                                    const float amount = (wave >= 0 ? wave : wave * back) * decay;
                                    t->SetLocalPosition(k >= 1.0f ? start : start + strength * amount);
                                  }));
  // Makes Step bypass Evaluate; the default ease would otherwise bunch the swings towards the
  // start.
  tweens_.back()->applyRawProgress = true;
  return handle;
}

void Tweens::Step(float deltaTime) {
  // Index loop over a count taken first: a completion callback may start new tweens.
  const size_t count = tweens_.size();
  // Tweens added by a callback sit at or beyond count, so they get their first step in the next
  // call.
  for (size_t i = 0; i < count; ++i) {
    // The reference is to the state, not to the list's slot, so it stays valid when a callback's
    // new tween makes the vector reallocate.
    TweenState& s = *tweens_[i];
    if (s.finished) continue;
    if (!s.target || !s.target->object) {
      s.finished = true;  // target gone: die quietly
      continue;
    }
    s.elapsed += deltaTime;
    if (s.elapsed < s.delay) continue;
    // Time beyond the delay counts at once: delay 1, duration 0.5 and elapsed 1.1 give progress
    // 0.2. A zero duration jumps to 1 without dividing.
    const float progress = s.duration <= 0 ? 1.0f : std::min(1.0f, (s.elapsed - s.delay) / s.duration);
    const float value = s.applyRawProgress ? progress : Evaluate(s.ease, progress);
    const bool ok = Guarded("Tween callback failed", [&] {
      if (s.apply) s.apply(s.applyValue ? TweenLerp(s.valueFrom, s.valueTo, value) : value);
      if (progress >= 1.0f) {
        // Set before the callback runs, so a handle queried inside onComplete already reports the
        // tween as inactive.
        s.finished = true;
        if (s.onComplete) s.onComplete();
      }
    });
    // A tween whose callback threw is ended, so it does not fail again every frame.
    if (!ok) s.finished = true;
  }
  // A finished state lets its callbacks and target go now, and returns to the pool once no handle
  // holds it (a handle sees it finished until then).
  std::size_t kept = 0;
  // Closes the gaps in place and keeps the order: of A, B, C with B finished, C moves into slot 1
  // and kept ends at 2. It walks the whole list, so tweens added during the first loop are kept
  // too.
  for (std::shared_ptr<TweenState>& s : tweens_) {
    if (!s->finished) {
      if (&tweens_[kept] != &s) tweens_[kept] = std::move(s);
      ++kept;
      continue;
    }
    *s = TweenState();
    // The reset above cleared the flag; without this, a handle still holding the state would
    // report it active again.
    s->finished = true;
    (s.use_count() == 1 ? spare_ : held_).push_back(std::move(s));
  }
  tweens_.resize(kept);
}

namespace tween {
Tweens& System() { return Engine::Current().Service<Tweens>(); }
TweenHandle Value(const detail::ObjectBase& target, float from, float to, float duration,
                  InlineFunction<void(float)> setter) {
  return System().Value(target, from, to, duration, std::move(setter));
}
TweenHandle Move(GameObject& object, const glm::vec3& to, float duration) {
  return System().Move(object, to, duration);
}
TweenHandle Scale(GameObject& object, const glm::vec3& to, float duration) {
  return System().Scale(object, to, duration);
}
TweenHandle PunchPosition(GameObject& object, const glm::vec3& strength, float duration, int vibrato,
                          float elasticity) {
  return System().PunchPosition(object, strength, duration, vibrato, elasticity);
}
}  // namespace tween

}  // namespace engine
