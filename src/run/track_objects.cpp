/*
 * Drives the track's animated, sounding and rolling objects through their engine components. The
 * Awake methods look up components and record starting places, which the spawn call, OnEnable and
 * Update then rely on. RollingBoulder derives both the place and the turn of its rock from
 * travelled_, so zeroing that one number restarts the roll.
 */
#include "run/track_objects.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

#include <glm/gtc/quaternion.hpp>
#include "run/run_director.h"

namespace run {

void OnActivePlayAn::Awake() {
  // Replaces whatever `an` held. When `a` is set but has no animator, this object is not searched
  // instead.
  an = a ? a->GetComponent<engine::Animator>() : gameObject().GetComponent<engine::Animator>();
}

void OnActivePlayAn::OnSpawn(float s) {
  if (!an) {
    engine::Log::Error("OnActivePlayAn on " + gameObject().name() + ": no animator to play");
    return;
  }
  an->SetFloat("Speed", s);
  an->Play(0);
  // Reached only with an animator present: the early return above skips the sound as well.
  if (so) so->Play();
}

void ActivePlay::Awake() {
  ad = gameObject().GetComponent<engine::AudioSource>();
  if (ad) ad->Play();
}

void RollingBoulder::Awake() {
  if (engine::GameObject* manager = engine::FindWithTag("Manager")) director_ = manager->GetComponent<マネージャー>();
  if (rock) startZ_ = rock->transform().localPosition().z;
  if (shadow) shadowZ_ = shadow->transform().localPosition().z;
  placed_ = true;
}

void RollingBoulder::OnEnable() {
  // Before Awake has stored the starting places, startZ_ and shadowZ_ are still 0, and a reset
  // would pull both objects to z = 0.
  if (!placed_) return;
  travelled_ = 0.0f;
  if (engine::GameObject* r = rock.get()) {
    glm::vec3 at = r->transform().localPosition();
    r->transform().SetLocalPosition(glm::vec3(at.x, at.y, startZ_));
    r->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  if (engine::GameObject* s = shadow.get()) {
    glm::vec3 at = s->transform().localPosition();
    s->transform().SetLocalPosition(glm::vec3(at.x, at.y, shadowZ_));
  }
}

void RollingBoulder::Update() {
  const マネージャー* d = director_.get();
  // Still while the opening plays and once the run is lost, like everything on the track.
  if (d == nullptr || !d->enabled() || !d->isEndAn || d->Speed == 0.0f) return;
  engine::GameObject* r = rock.get();
  if (r == nullptr) return;
  // With rollShare 0.1, Speed 20 and radius 0.8 the rock covers 2 units a second and turns 2.5
  // radians.
  const float step = rollShare * d->Speed * engine::Time::deltaTime();
  travelled_ += step;
  glm::vec3 at = r->transform().localPosition();
  r->transform().SetLocalPosition(glm::vec3(at.x, at.y, startZ_ - travelled_));
  // Rolling towards −z turns the top towards −z: a negative turn about +x.
  r->transform().SetLocalRotation(glm::angleAxis(-travelled_ / radius, glm::vec3(1.0f, 0.0f, 0.0f)));
  if (engine::GameObject* s = shadow.get()) {
    glm::vec3 sh = s->transform().localPosition();
    s->transform().SetLocalPosition(glm::vec3(sh.x, sh.y, shadowZ_ - travelled_));
  }
}

void 月ノーマル::Start() {
  // An environment assigned beforehand is kept; the search by name fills an empty reference.
  if (!動く環境) {
    if (engine::GameObject* environment = engine::Find("動く環境")) 動く環境 = environment->GetComponent<動かす環境>();
  }
  if (engine::GameObject* director = engine::FindWithTag("Manager")) {
    if (auto* manager = director->GetComponent<マネージャー>()) Speed = manager->Speed;
  }
}

}  // namespace run
