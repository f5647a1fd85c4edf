/*
 * Turns changes in the runner's and director's state into dust, sparks, sounds, a flash and a
 * rising coin label. Update compares this frame with values remembered from the last one, emits
 * particles on the changes, and then moves both pools through Animate. A pool and its state vector
 * share indices, and an object's active flag marks its slot as in use. Particles run on scaled
 * time, the flash and label on unscaled time.
 */
#include "run/run_effects.h"

#include <algorithm>
#include <string>

#include <glm/gtx/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/image.h"
#include "run/follow_camera.h"
#include "run/run_director.h"
#include "run/runner.h"

namespace run {

namespace {
constexpr float kStepSeconds = 0.14f;
constexpr float kSlideSpraySeconds = 0.05f;
constexpr float kLandingAirSeconds = 0.2f;  // shorter hops land without a burst
constexpr float kFlashSeconds = 0.45f;
constexpr float kFlashAlpha = 0.85f;
constexpr float kGainSeconds = 0.7f;
constexpr float kGainRise = 70.0f;  // canvas units
constexpr float kDustGravity = 1.5f;
}  // namespace

float RunEffects::Jitter() {
  // Unsigned arithmetic wraps at 2^32 by definition, which this generator relies on.
  noise_ = noise_ * 1664525u + 1013904223u;
  // The low 8 bits, the least random in such a generator, are dropped. The other 24 fit a float
  // exactly: 0 gives -1, 2^23 gives 0, and the largest value stays just below 1.
  return static_cast<float>(noise_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void RunEffects::Play(const engine::ClipRef& clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void RunEffects::Emit(std::vector<engine::Ref<engine::GameObject>>& pool, std::vector<Particle>& state,
                      size_t& next, const glm::vec3& at, const glm::vec3& velocity, float size, float life,
                      bool grows) {
  if (pool.empty()) return;
  state.resize(pool.size());
  // The oldest goes first when every one is in use: a pool never grows.
  const size_t i = next;
  // Moves on before the null test, so a lost object costs one particle and does not block the
  // pool.
  next = (next + 1) % pool.size();
  engine::GameObject* o = pool[i].get();
  if (o == nullptr) return;
  state[i] = {velocity, 0.0f, life, size, grows};
  o->transform().SetPosition(at);
  // Dust starts at 0.4 of its size, the scale Animate computes at age 0, so it does not jump on
  // its first step.
  o->transform().SetLocalScale(glm::vec3(grows ? size * 0.4f : size));
  o->SetActive(true);
}

void RunEffects::Animate(std::vector<engine::Ref<engine::GameObject>>& pool, std::vector<Particle>& state,
                         float dt, float trackSpeed, const glm::quat& facing) {
  state.resize(pool.size());
  for (size_t i = 0; i < pool.size(); ++i) {
    engine::GameObject* o = pool[i].get();
    if (o == nullptr || !o->activeSelf()) continue;
    Particle& p = state[i];
    p.age += dt;
    // Tested before the division below, which keeps k under 1 and means a life of 0 is never
    // divided by.
    if (p.age >= p.life) {
      o->SetActive(false);
      continue;
    }
    // Halfway, at k = 0.5, dust has 0.4 + 0.6 = 1.0 times 0.75, so 0.75 of its size, and a spark
    // has 0.5.
    const float k = p.age / p.life;
    p.velocity.y -= (p.grows ? kDustGravity : 4.0f) * dt;
    // The track's drift is added to the position, not the velocity, so it follows speed changes at
    // once: speed 10 over 0.02 s moves a particle 0.2 back.
    glm::vec3 at = o->transform().position() + p.velocity * dt + glm::vec3(0.0f, 0.0f, -trackSpeed * dt);
    at.y = std::max(at.y, 0.05f);
    o->transform().SetPosition(at);
    o->transform().SetRotation(facing);
    // No per-particle alpha (one material for the pool): dust swells and then shrinks away, sparks shrink.
    const float scale = p.grows ? p.size * (0.4f + 1.2f * k) * (1.0f - k * k) : p.size * (1.0f - k);
    o->transform().SetLocalScale(glm::vec3(std::max(scale, 0.001f)));
  }
}

void RunEffects::DustBurst(const glm::vec3& at, int count, float spread) {
  for (int i = 0; i < count; ++i) {
    const glm::vec3 v(spread * Jitter(), 0.8f + 0.6f * std::abs(Jitter()), spread * 0.5f * Jitter());
    Emit(dust, dustState_, nextDust_, at + glm::vec3(0.3f * Jitter(), 0.1f, 0.3f * Jitter()), v, 1.3f, 0.6f, true);
  }
}

void RunEffects::Update() {
  const float dt = engine::Time::deltaTime();
  const プレイヤー* r = runner.get();
  const マネージャー* d = director.get();
  const float trackSpeed = d != nullptr ? d->Speed * (d->isEndAn ? 1.0f : 0.0f) : 0.0f;

  // The quads face the camera: the plane's +y turned onto the way back to the camera.
  glm::quat facing(1.0f, 0.0f, 0.0f, 0.0f);
  if (followCamera) facing = glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), -followCamera->transform().forward());

  if (r != nullptr && r->gameObject().activeInHierarchy()) {
    const glm::vec3 feet = r->transform().position();
    const bool lost = !r->enabled();
    const bool grounded = r->an ? r->an->GetBool("isGrounded") : true;
    if (!seen_) {
      seen_ = true;
      wasGrounded_ = grounded;
    }
    if (!lost && d != nullptr && d->isEndAn) {
      if (!grounded) airborne_ += dt;
      if (grounded && !wasGrounded_) {
        if (airborne_ >= kLandingAirSeconds) {
          DustBurst(feet, 7, 1.6f);
          Play(landClip);
        }
        // Cleared after short hops too, so several of 0.1 s do not add up to a landing burst.
        airborne_ = 0.0f;
      }
      if (r->isSliding && !wasSliding_) Play(slideClip);
      if (grounded) {
        stepClock_ += dt;
        // About 7 puffs a second when running and 20 when sliding, at most one a frame.
        const float every = r->isSliding ? kSlideSpraySeconds : kStepSeconds;
        if (stepClock_ >= every) {
          stepClock_ = 0.0f;
          stepSide_ = -stepSide_;
          const glm::vec3 at = feet + glm::vec3(0.22f * static_cast<float>(stepSide_), 0.08f, -0.2f);
          const glm::vec3 v(0.5f * Jitter(), 0.5f + 0.3f * std::abs(Jitter()), -1.0f);
          Emit(dust, dustState_, nextDust_, at, v, r->isSliding ? 1.1f : 0.8f, 0.5f, true);
        }
      }
    }
    if (lost && !wasLost_) {
      if (engine::ui::Image* flash = crashFlash.get()) flash->gameObject().SetActive(true);
      flashAge_ = 0.0f;
      if (Camera* camera = followCamera.get()) camera->Shake(0.55f, 0.5f);
      DustBurst(feet + glm::vec3(0.0f, 0.3f, 0.6f), 12, 2.4f);
    }
    // The flash block below finds the age used up and hides the image in this same update.
    if (lost != wasLost_ && !lost) flashAge_ = kFlashSeconds;  // a continue: no flash left over
    // Stored after the comparisons above; any earlier and no change would be seen.
    wasGrounded_ = grounded;
    wasSliding_ = r->isSliding;
    wasLost_ = lost;
  }

  // Coins: a sparkle at the runner's hands and "+N" beside the counter.
  if (d != nullptr) {
    const int gained = d->CountCoin - lastCoins_;
    // Updated even without a runner, so coins gained meanwhile do not burst out later. Going from
    // 12 to 15 shows "+3", with five sparks whatever the amount.
    lastCoins_ = d->CountCoin;
    if (gained > 0 && r != nullptr) {
      const glm::vec3 at = r->transform().position() + glm::vec3(0.0f, 1.1f, 0.7f);
      for (int i = 0; i < 5; ++i) {
        const glm::vec3 v(2.6f * Jitter(), 2.0f + 1.6f * std::abs(Jitter()), 1.2f * Jitter());
        Emit(sparks, sparkState_, nextSpark_, at, v, 0.32f, 0.35f, false);
      }
      if (engine::ui::Text* label = coinGain.get()) {
        // The resting height is read only when no rise is under way; a label caught in mid-rise
        // would otherwise creep upwards with each coin. gainAge_ starts at 10, so the first gain
        // reads it.
        if (gainAge_ >= kGainSeconds) gainRestY_ = label->rectTransform().anchoredPosition.y;
        // Mostly "+1" again: the label is laid out anew only when its text changes.
        gainText_ = "+" + std::to_string(gained);
        if (label->text() != gainText_) label->SetText(gainText_);
        label->gameObject().SetActive(true);
        gainAge_ = 0.0f;
      }
    }
  }

  Animate(dust, dustState_, dt, trackSpeed, facing);
  Animate(sparks, sparkState_, dt, trackSpeed, facing);

  // The flash and the "+N" run on real time: the item bar may slow the game.
  const float real = engine::Time::unscaledDeltaTime();
  if (engine::ui::Image* flash = crashFlash.get(); flash != nullptr && flash->gameObject().activeSelf()) {
    flashAge_ += real;
    const float left = 1.0f - flashAge_ / kFlashSeconds;
    if (left <= 0.0f) {
      flash->gameObject().SetActive(false);
    } else {
      // Squared, so it falls fast at first: after 0.225 s left is 0.5 and the alpha 0.85 * 0.25,
      // about 0.21.
      flash->SetAlpha(kFlashAlpha * left * left);
    }
  }
  if (engine::ui::Text* label = coinGain.get(); label != nullptr && label->gameObject().activeSelf()) {
    gainAge_ += real;
    const float k = gainAge_ / kGainSeconds;
    engine::ui::RectTransform& rect = label->rectTransform();
    if (k >= 1.0f) {
      rect.anchoredPosition.y = gainRestY_;
      label->gameObject().SetActive(false);
    } else {
      // Fast at first, then slowing: k = 0.5 is already 52.5 of the 70 units up. The label stays
      // opaque until k = 0.6 and is half faded at 0.8.
      rect.anchoredPosition.y = gainRestY_ + kGainRise * (1.0f - (1.0f - k) * (1.0f - k));
      label->SetAlpha(k < 0.6f ? 1.0f : 1.0f - (k - 0.6f) / 0.4f);
    }
  }
}

}  // namespace run
