/*
 * Turns key, flick and item requests into a handful of fields that the physics step then reads.
 * Requests do not move the runner themselves: they set Lane, move, jumppower and the slide state,
 * and FixedUpdate works out the motion from these. Both key polling and the public Inpu... methods
 * end in the same ChangeLane, Jump and Slide, so the lane lock covers both. isSliding also picks
 * the height of the sideways and forward probes, so it has to change together with the mover's
 * shape. Lose disables the component, which also makes UseItem refuse further items.
 */
#include "run/runner.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "platform/haptics/vibrate.h"
#include "run/rumbles.h"
#include "run/run_director.h"
#include "run/runner_input.h"

namespace run {

namespace {
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
const glm::vec3 kDown(0.0f, -1.0f, 0.0f);
const glm::vec3 kWorldRight(1.0f, 0.0f, 0.0f);
const glm::vec3 kWorldLeft(-1.0f, 0.0f, 0.0f);
const glm::vec3 kWorldForward(0.0f, 0.0f, 1.0f);
constexpr float kLaneLockSeconds = 0.2f;
constexpr float kSlideSeconds = 1.5f;
constexpr float kLaneTurnDegrees = 20.0f;
constexpr float kLaneAim = 4.0f;         // past the next lane's centre; the snap puts it on it
constexpr float kLaneBlend = 0.2f;       // per physics step
constexpr float kExtraFall = 0.2f;       // per airborne physics step
// Same literal as the default of jumppowerSetting and the base used by SetJumpPowerUps;
// FixedUpdate compares with it exactly, so the three must change together.
constexpr float kUsualJumpPower = 0.67f;
constexpr float kFallOff = 0.04f;        // jumppower lost per airborne step
constexpr float kPoweredFallOff = 0.03f; // ... with the jump power-up
constexpr float kProbeHeight = 1.1f;
constexpr float kSlidingProbeHeight = 0.1f;
constexpr float kObstacleReach = 0.7f;
constexpr float kSideReach = 3.5f;
constexpr float kKingReach = 7.0f;
constexpr size_t kKingSound = 5;
}  // namespace

const engine::Operations& プレイヤー::operations() const {
  // Invoke finds ChangeLaneEnd through this name; if the two strings differ, the lane lock has no
  // way to end.
  static const engine::Operations table{{"ChangeLaneEnd", engine::Op(&プレイヤー::ChangeLaneEnd)}};
  return table;
}

void プレイヤー::Awake() {
  an = gameObject().GetComponent<engine::Animator>();
  cc = gameObject().GetComponent<engine::CharacterController>();
  audioSource = gameObject().GetComponent<engine::AudioSource>();
  if (!manager) {
    if (engine::GameObject* director = engine::Find("マネージャー")) manager = director->GetComponent<マネージャー>();
  }
}

// =====================================================================================================
// [SECTION] Requests
// =====================================================================================================

void プレイヤー::InputUp() {
  if (!isGrounded()) return;
  EndSlide();
  Jump();
}

void プレイヤー::InpuDown() {
  if (isGrounded()) {
    Slide();
  } else {
    jumppower = -1.0f;
  }
}

void プレイヤー::InpuRight() {
  // The slide ends even if the lane change is then refused or still locked.
  EndSlide();
  ChangeLane(1);
}

void プレイヤー::InpuLeft() {
  EndSlide();
  ChangeLane(-1);
}

void プレイヤー::ChangeLane(int direction) {
  if (isChangingLane) return;
  isChangingLane = true;
  if (isGrounded() && an) {
    // The lean follows the side asked for, refused moves included, as the lane-change animation does.
    an->SetInteger("LaneSide", direction == 1 ? 1 : -1);
    an->SetTrigger("ChangeLane");
  }
  // Scheduled before the refusals below, because they return early and would otherwise leave
  // isChangingLane set for good.
  Invoke("ChangeLaneEnd", kLaneLockSeconds);

  const glm::vec3 position = transform().position();
  if (direction == 1) {
    if (Lane == 2) return;
    if (CheckRay(kWorldRight, kSideReach)) return;
    // Aims from the current position, not from a lane centre. From x = 0 the target is 4, and
    // unhindered steps reach 0.8, then 1.44, since each covers 0.2 of what remains.
    move = position + glm::vec3(kLaneAim, 0.0f, 0.0f);
    transform().Rotate(kUp, kLaneTurnDegrees);
    Lane += 1;
    Play(MoveCripr);
    engine::Log::Info("Move Right!!!!!!!!!!");
  } else {
    if (Lane == 0) return;
    if (CheckRay(kWorldLeft, kSideReach)) return;
    move = position + glm::vec3(-kLaneAim, 0.0f, 0.0f);
    transform().Rotate(kUp, -kLaneTurnDegrees);
    Lane -= 1;
    Play(MoveCripl);
  }
}

void プレイヤー::ChangeLaneEnd() {
  isChangingLane = false;
  // Resets to no rotation instead of turning back 20 degrees, so a refused move, which did not
  // turn, ends correctly too.
  transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Does not test the ground itself; InputUp and KeyInput do that first.
void プレイヤー::Jump() {
  if (an) an->SetTrigger("Jump");
  jumppower = jumppowerSetting;
  Play(JumpCrip);
}

void プレイヤー::Slide() {
  // A held key calls this again each grounded frame, so the 1.5 s count from the last call.
  SlidingTime = kSlideSeconds;
  isSliding = true;
  if (an) an->SetBool("isSliding", true);
  SetShape(kSlidingShape);
}

void プレイヤー::EndSlide() {
  SlidingTime = 0.0f;
  if (an) an->SetBool("isSliding", false);
  isSliding = false;
  SetShape(kStandingShape);
}

// Starts 1.0 above the position and reaches 1.2, so ground up to 0.2 below the feet still counts.
bool プレイヤー::isGrounded() const {
  return engine::Physics::Raycast(transform().position() + kGroundProbeLift * kUp, kDown, kGroundProbeReach);
}

bool プレイヤー::CheckRay(const glm::vec3& direction, float distance) const {
  const float height = isSliding ? kSlidingProbeHeight : kProbeHeight;
  return engine::Physics::Raycast(transform().position() + glm::vec3(0.0f, height, 0.0f), direction, distance);
}

void プレイヤー::KeyInput() {
  using engine::Key;
  const engine::Input& in = engine::InputSystem::Current();
  // The arrow keys do what their letters do, for players on a desktop keyboard.
  if (in.GetKey(Key::A) || in.GetKey(Key::LeftArrow)) {
    EndSlide();
    ChangeLane(-1);
  }
  // With both sides held, the left request above has already taken the lock, so this one is
  // dropped, even if left was refused at the edge.
  if (in.GetKey(Key::D) || in.GetKey(Key::RightArrow)) {
    EndSlide();
    ChangeLane(1);
  }
  if ((in.GetKey(Key::Space) || in.GetKey(Key::W) || in.GetKey(Key::UpArrow)) && isGrounded()) {
    EndSlide();
    Jump();
  }
  if (in.GetKey(Key::S) || in.GetKey(Key::DownArrow)) {
    if (isGrounded()) {
      Slide();
    } else {
      jumppower = -1.0f;
    }
  }
}

// =====================================================================================================
// [SECTION] Frames and physics steps
// =====================================================================================================

void プレイヤー::Update() {
  KeyInput();
  // A timer at zero means no slide is running, so EndSlide is called from here once per slide that
  // runs out.
  if (SlidingTime > 0.0f) {
    SlidingTime -= engine::Time::deltaTime();
    if (SlidingTime <= 0.0f) {
      EndSlide();
      SlidingTime = 0.0f;
    }
  }
}

void プレイヤー::FixedUpdate() {
  const glm::vec3 p = transform().position();
  const glm::vec3 h = p + kLaneBlend * (move - p);
  // Uses jumppower before this step's loss. A usual jump rises 0.67 in its first step while the
  // probe still finds ground, then 0.67 − 0.2 = 0.47, then 0.43.
  float y = p.y + jumppower;
  if (isGrounded()) {
    if (an) an->SetBool("isGrounded", true);
  } else {
    if (an) an->SetBool("isGrounded", false);
    y -= kExtraFall;
    jumppower -= jumppowerSetting == kUsualJumpPower ? kFallOff : kPoweredFallOff;
  }
  const glm::vec3 motion = glm::vec3(h.x, y, h.z) - p;
  if (cc) {
    cc->Move(motion);
  } else {
    transform().Translate(motion);
  }

  // Read again because collisions may have cut the motion short.
  const glm::vec3 at = transform().position();
  // A remainder means x is off a lane centre: on lane 2, x = 3.6 leaves 0.1 and goes back to 3.5 ×
  // 2 − 3.5 = 3.5. As move keeps its old target after the lock, this also undoes the continued
  // pull towards it.
  if (!isChangingLane && std::fmod(static_cast<double>(at.x), 3.5) != 0.0)
    transform().SetPosition(glm::vec3(3.5f * static_cast<float>(Lane) - 3.5f, at.y, at.z));

  if (useKingItem) {
    engine::RaycastHit hit;
    const glm::vec3 origin = transform().position() + glm::vec3(0.0f, kProbeHeight, 0.0f);
    // Follows the body's facing, so the probe swings 20 degrees during a lane change, unlike the
    // obstacle test, which looks along world z.
    if (engine::Physics::Raycast(origin, transform().forward(), hit, kKingReach) && hit.gameObject) {
      if (manager) manager->Break(*hit.gameObject);
      // Entry 5 is the sound of ability 6, as UseItem plays entry AbilityNo − 1.
      if (kKingSound < ItemSE.size()) {
        Play(ItemSE[kKingSound]);
      } else {
        engine::Log::Error("プレイヤー: ItemSE has no entry " + std::to_string(kKingSound));
      }
    }
  }

  if (CheckRay(kWorldForward, kObstacleReach)) Lose();
}

void プレイヤー::Lose() {
  isSliding = false;
  platform::haptics::Vibrate(kCrashRumble);
  if (an) {
    an->SetBool("GameOverB", true);
    an->SetTrigger("GameOverT");
  }
  if (manager) {
    manager->gameObject().SendMessage("GameOver");
  } else {
    engine::Log::Error("プレイヤー: no director to tell that the run is lost");
  }
  if (cc) cc->SetEnabled(false);
  if (auto* reader = gameObject().GetComponent<RunnerInput>()) reader->SetEnabled(false);
  SetEnabled(false);
}

void プレイヤー::OnTriggerEnter(engine::GameObject& other) {
  // CoinMagnification is 2 while coin doubling runs, otherwise 1.
  if (other.CompareTag("Coin") && manager) manager->GetCoin(CoinMagnification, &other);
}

// =====================================================================================================
// [SECTION] Helpers
// =====================================================================================================

void プレイヤー::SetShape(const RunnerShape& shape) {
  if (!cc) return;
  cc->SetHeight(shape.height);
  cc->SetRadius(shape.radius);
  // Only the height of the centre belongs to the shape; x and z stay as they were set.
  const glm::vec3 centre = cc->center();
  cc->SetCenter(glm::vec3(centre.x, shape.centreY, centre.z));
}

void プレイヤー::Play(const engine::ClipRef& clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

}  // namespace run
