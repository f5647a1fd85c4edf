#include "run/track_objects.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "run/run_director.h"

namespace run {

void OnActivePlayAn::Awake() {
  an = a ? a->GetComponent<engine::Animator>() : gameObject().GetComponent<engine::Animator>();
}

void OnActivePlayAn::OnSpawn(float s) {
  if (!an) {
    engine::Log::Error("OnActivePlayAn on " + gameObject().name() + ": no animator to play");
    return;
  }
  an->SetFloat("Speed", s);
  an->Play(0);
  if (so) so->Play();
}

void ActivePlay::Awake() {
  ad = gameObject().GetComponent<engine::AudioSource>();
  if (ad) ad->Play();
}

void 月ノーマル::Start() {
  if (!動く環境) {
    if (engine::GameObject* environment = engine::Find("動く環境")) 動く環境 = environment->GetComponent<動かす環境>();
  }
  if (engine::GameObject* director = engine::FindWithTag("Manager")) {
    if (auto* manager = director->GetComponent<マネージャー>()) Speed = manager->Speed;
  }
}

}  // namespace run
