#pragma once
// プレイヤー: the runner. It stays near z = 0 on one of three lanes (0 left, 1 centre, 2 right, at
// x = 3.5 × Lane − 3.5) while the director scrolls the track towards it. Tag "Player"; its object
// carries the character mover, the animator, its sound source and the flick reader, and starts hidden
// until the director shows it.
//
// Every frame: the keys (A, D, Space/W, S, as held), then the slide timer.
// Every physics step, with per-step constants: blend 0.2 of the way to the lane target, add jumppower,
// the ground test (airborne: 0.2 more fall and jumppower −0.04, or −0.03 with a jump power-up), move
// with collisions, snap onto the lane once the lane lock is over, the King probe, and the obstacle test:
// something within 0.7 straight ahead at 1.1 above the feet (0.1 while sliding) loses the run: the
// message "GameOver" goes to the director's object and the runner, its flick reader and its collision
// shape are switched off.
// Lane changes lock further lane changes for 0.2 s (ChangeLaneEnd, by name), even when refused at the
// edge or by an obstacle within 3.5 to that side; the move aims 4 units sideways and is snapped onto
// the lane's centre when the lock ends. With the "ChangeLane" trigger the animator's "LaneSide" is set
// (1 right, −1 left) so the body leans into the move. Touching a trigger tagged "Coin" counts it through the director.
//
// Requests that cannot be carried out are dropped silently. The item abilities live on this class too
// (UseItem, UseKingItem); their fields are declared here.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/inline_function.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "items/ui/item_ability_target.h"

namespace engine {
class Animator;
class AudioSource;
class CharacterController;
}  // namespace engine

namespace run {

class マネージャー;

// The character mover's shape, in the runner's own units.
struct RunnerShape {
  float height;
  float radius;
  float centreY;
};
inline constexpr RunnerShape kStandingShape{0.24f, 0.07f, 0.125f};
inline constexpr RunnerShape kSlidingShape{0.0f, 0.03f, 0.01f};
// The ground test's ray: from this far above the runner's position, straight down this far.
inline constexpr float kGroundProbeLift = 1.0f, kGroundProbeReach = 1.2f;

class プレイヤー : public engine::Behaviour, public items::ItemAbilityTarget {
 public:
  int Lane = 1;
  engine::Ref<engine::Animator> an;
  engine::Ref<engine::CharacterController> cc;
  bool isChangingLane = false;
  glm::vec3 move{0.0f};
  float jumppower = 0.0f;
  float jumppowerSetting = 0.67f;
  engine::Ref<マネージャー> manager;
  bool isSliding = false;
  float SlidingTime = 0.0f;
  bool useKingItem = false;
  int CoinMagnification = 1;
  engine::Prefab IEMagnetEffect;
  engine::Prefab IEReleaseCoin;
  engine::Prefab IEPowerUpRed;
  engine::Prefab IEPowerUpBlue;
  engine::Prefab IECoinStarFX;
  engine::Ref<engine::AudioSource> audioSource;
  engine::ClipRef MoveCripr;
  engine::ClipRef MoveCripl;
  engine::ClipRef JumpCrip;
  engine::ClipRef UseItemCrip;
  std::vector<engine::ClipRef> ItemSE;

  // The King effect's length; the King button's timer reads it through ItemAbilityTarget.
  static inline float KingItemTime = 5.0f;

  // ---- requests (keys, the flick reader, the autoplay bot) ----
  void InputUp();   // grounded: end the slide and jump
  void InpuDown();  // grounded: slide; airborne: fast fall
  void InpuRight();
  void InpuLeft();
  void ChangeLane(int direction);  // 1 right, anything else left
  void ChangeLaneEnd();
  void Jump();
  void Slide();
  void EndSlide();
  [[nodiscard]] bool isGrounded() const;
  [[nodiscard]] bool CheckRay(const glm::vec3& direction, float distance) const;
  void KeyInput();
  // The run is lost: what the obstacle test does on a hit (also the pause window's way to the lobby).
  void Lose();

  // ---- item abilities (runner_items.cpp) ----
  // Performs ability 1 to 7 for an item the bar fired and says whether it started. Does nothing once
  // the run is lost, nor before the runner is first shown (its timed ends could not run). A number with
  // no ItemSE entry logs an error after the general item sound; other numbers play the sounds only.
  bool UseItem(int AbilityNo, float Duration) override;
  [[nodiscard]] bool ReadyForItems() const override;
  // The King effect: KingItemTime of breaking whatever is ahead and +10 speed.
  void UseKingItem();
  [[nodiscard]] float KingEffectSeconds() const override { return KingItemTime; }
  // A routine of this runner: waits waitTime seconds of game time, then runs action once.
  // `action` keeps its captures in place (a few references): firing an item takes no heap.
  engine::Routine InvokebyIE(float waitTime, engine::InlineFunction<void()> action);

  // ---- engine ----
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::GameObject& other) override;
  [[nodiscard]] const engine::Operations& operations() const override;

 private:
  void SetShape(const RunnerShape& shape);
  void Play(const engine::ClipRef& clip);
  void PlaceEffect(const engine::Prefab& effect, float lifetime, engine::GameObject* parent);
  void SetJumpPowerUps(int running);

  int jumpPowerUps_ = 0;  // jump power-ups running: jumppowerSetting is worked out from it, never summed
};

}  // namespace run
