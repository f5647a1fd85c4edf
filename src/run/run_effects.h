#pragma once
// RunEffects: what the run shows and plays around the runner that is no part of the rules. It watches
// the runner and the director every frame and changes nothing of theirs:
//
//   - dust kicked up by the steps while the runner runs on the ground, a spray while it slides, a burst
//     where it lands (with the landing sound);
//   - the slide's sound when a slide starts;
//   - a sparkle where coins are collected, and a rising "+N" beside the coin counter that fades;
//   - at the crash: a shake of the follow camera, a brief white flash over the screen, a burst of dust.
//
// Dust and sparks are small soft quads from two fixed pools that face the camera, grow or shrink and
// drift back with the track; nothing is made or destroyed while the run goes.

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace run {

class マネージャー;
class プレイヤー;
class Camera;

class RunEffects : public engine::Behaviour {
 public:
  engine::Ref<プレイヤー> runner;
  engine::Ref<マネージャー> director;
  engine::Ref<Camera> followCamera;
  engine::Ref<engine::ui::Image> crashFlash;  // full screen; its alpha is run from here
  engine::Ref<engine::ui::Text> coinGain;     // "+N" beside the coin counter
  engine::Ref<engine::AudioSource> audioSource;
  engine::ClipRef landClip, slideClip;
  // The pools' objects, hidden when free: made by the scene, each with its quad drawn.
  std::vector<engine::Ref<engine::GameObject>> dust;
  std::vector<engine::Ref<engine::GameObject>> sparks;

  void Update() override;

 private:
  struct Particle {
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float life = 0.0f;
    float size = 0.0f;
    bool grows = true;  // dust grows as it thins out; sparks shrink
  };
  void Emit(std::vector<engine::Ref<engine::GameObject>>& pool, std::vector<Particle>& state, size_t& next,
            const glm::vec3& at, const glm::vec3& velocity, float size, float life, bool grows);
  void Animate(std::vector<engine::Ref<engine::GameObject>>& pool, std::vector<Particle>& state, float dt,
               float trackSpeed, const glm::quat& facing);
  void DustBurst(const glm::vec3& at, int count, float spread);
  void Play(const engine::ClipRef& clip);

  std::vector<Particle> dustState_, sparkState_;
  size_t nextDust_ = 0, nextSpark_ = 0;
  bool wasGrounded_ = true, wasSliding_ = false, wasLost_ = false, seen_ = false;
  float airborne_ = 0.0f, stepClock_ = 0.0f, flashAge_ = 10.0f, gainAge_ = 10.0f;
  int lastCoins_ = 0, stepSide_ = 1;
  float gainRestY_ = 0.0f;
  std::string gainText_;
  unsigned noise_ = 12345u;
  float Jitter();  // −1..1, the effects' own generator: the game's random sequence is left alone
};

}  // namespace run
