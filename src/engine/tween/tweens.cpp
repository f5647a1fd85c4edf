#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/guarded.h"
#include "engine/core/log.h"

namespace engine {

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (state_) state_->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (state_) state_->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (state_) state_->onComplete = std::move(callback);
  return *this;
}

void TweenHandle::Kill() {
  if (state_) state_->finished = true;
}

Tweens::Tweens(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddPhaseHook(Phase::Tweens, [this] { Step(engine_.clock().deltaTime); });
}

Tweens::~Tweens() { engine_.RemovePhaseHook(hook_); }

TweenHandle Tweens::Add(const detail::ObjectBase& target, float duration) {
  auto state = std::make_shared<TweenState>();
  state->target = target.handle();
  state->duration = std::max(0.0f, duration);
  tweens_.push_back(state);
  return TweenHandle(state);
}

TweenHandle Tweens::Custom(const detail::ObjectBase& target, float duration, std::function<void()> onStart,
                           std::function<void(float)> apply) {
  TweenHandle handle = Add(target, duration);
  tweens_.back()->onStart = std::move(onStart);
  tweens_.back()->apply = std::move(apply);
  return handle;
}

TweenHandle Tweens::Value(const detail::ObjectBase& target, float from, float to, float duration,
                          std::function<void(float)> setter) {
  return Custom(target, duration, nullptr,
                [from, to, setter = std::move(setter)](float t) { setter(TweenLerp(from, to, t)); });
}

TweenHandle Tweens::Move(GameObject& object, const glm::vec3& to, float duration) {
  auto from = std::make_shared<glm::vec3>();
  Transform* t = &object.transform();
  return Custom(
      object, duration, [t, from] { *from = t->position(); },
      [t, from, to](float k) { t->SetPosition(TweenLerp(*from, to, k)); });
}

TweenHandle Tweens::MoveLocal(GameObject& object, const glm::vec3& to, float duration) {
  auto from = std::make_shared<glm::vec3>();
  Transform* t = &object.transform();
  return Custom(
      object, duration, [t, from] { *from = t->localPosition(); },
      [t, from, to](float k) { t->SetLocalPosition(TweenLerp(*from, to, k)); });
}

TweenHandle Tweens::Scale(GameObject& object, const glm::vec3& to, float duration) {
  auto from = std::make_shared<glm::vec3>();
  Transform* t = &object.transform();
  return Custom(
      object, duration, [t, from] { *from = t->localScale(); },
      [t, from, to](float k) { t->SetLocalScale(TweenLerp(*from, to, k)); });
}

TweenHandle Tweens::PunchPosition(GameObject& object, const glm::vec3& strength, float duration, int vibrato,
                                  float elasticity) {
  auto start = std::make_shared<glm::vec3>();
  Transform* t = &object.transform();
  const float swings = static_cast<float>(std::max(1, vibrato));
  const float back = std::clamp(elasticity, 0.0f, 1.0f);
  TweenHandle handle = Custom(
      object, duration, [t, start] { *start = t->localPosition(); },
      [t, start, strength, swings, back](float k) {
        // A sine of `swings` oscillations under a linear decay; swings back past the start are
        // scaled by the elasticity. Zero at k = 1, so it ends exactly where it began.
        const float wave = std::sin(k * swings * std::numbers::pi_v<float>);
        const float decay = 1.0f - k;
        const float amount = (wave >= 0 ? wave : wave * back) * decay;
        t->SetLocalPosition(k >= 1.0f ? *start : *start + strength * amount);
      });
  tweens_.back()->applyRawProgress = true;
  return handle;
}

void Tweens::Step(float deltaTime) {
  // Index loop over a count taken first: a completion callback may start new tweens.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenState& s = *tweens_[i];
    if (s.finished) continue;
    if (!s.target || !s.target->object) {
      s.finished = true;  // target gone: die quietly
      continue;
    }
    s.elapsed += deltaTime;
    if (s.elapsed < s.delay) continue;
    if (!s.started) {
      s.started = true;
      if (s.onStart) s.onStart();
    }
    const float progress = s.duration <= 0 ? 1.0f : std::min(1.0f, (s.elapsed - s.delay) / s.duration);
    const float value = s.applyRawProgress ? progress : Evaluate(s.ease, progress);
    const bool ok = Guarded("Tween callback failed", [&] {
      if (s.apply) s.apply(value);
      if (progress >= 1.0f) {
        s.finished = true;
        if (s.onComplete) s.onComplete();
      }
    });
    if (!ok) s.finished = true;
  }
  std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return s->finished; });
}

namespace tween {
Tweens& System() { return Engine::Current().Service<Tweens>(); }
TweenHandle Value(const detail::ObjectBase& target, float from, float to, float duration,
                  std::function<void(float)> setter) {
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
