#pragma once
// The small classes of the track:
//   OnActivePlayAn  an animated obstacle (the rover, the boulder): the director calls OnSpawn with its
//                   speed / 50 on every spawn; it sets the float "Speed", plays state 0 on every layer
//                   and plays its sound.
//   ActivePlay      plays its object's sound once, when the object is first shown (not on reuse).
//   RollingBoulder  rolls its rock towards the runner over the ground while the run moves, turning it
//                   as far as it travels; back at the start of its set when the set is shown again.
//   月ノーマル       picks up the environment and the director's speed when first active; nothing else.
//   動かす環境, PutObject, E_CoinRO, Environments, GameGroundMove, NewGamaManeger, NewPlayer
//                   carry no behaviour; scene objects may wear them.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
}  // namespace engine

namespace run {

class マネージャー;

class OnActivePlayAn : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> an;
  engine::Ref<engine::GameObject> a;       // where to take the animator from; unset: this object
  engine::Ref<engine::AudioSource> so;     // played on every spawn when set

  void OnSpawn(float s);
  void Awake() override;
};

class ActivePlay : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> ad;
  void Awake() override;
};

// The rock and its shadow are direct children of the set (a broken rock comes back with its set). The
// rock travels `rollShare` of the director's speed over the ground, towards −z, while the run moves,
// and turns by the distance over its radius, so it rolls rather than spins on the spot.
class RollingBoulder : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> rock;
  engine::Ref<engine::GameObject> shadow;  // optional; keeps under the rock
  float radius = 0.8f;
  float rollShare = 0.1f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Ref<マネージャー> director_;
  float startZ_ = 0.0f, shadowZ_ = 0.0f, travelled_ = 0.0f;
  bool placed_ = false;
};

class 動かす環境 : public engine::Behaviour {};
class PutObject : public engine::Behaviour {};
class E_CoinRO : public engine::Behaviour {};
class Environments : public engine::Behaviour {};
class GameGroundMove : public engine::Behaviour {};
class NewGamaManeger : public engine::Behaviour {};
class NewPlayer : public engine::Behaviour {};

class 月ノーマル : public engine::Behaviour {
 public:
  engine::Ref<動かす環境> 動く環境;
  float Speed = 0.0f;
  void Start() override;
};

}  // namespace run
