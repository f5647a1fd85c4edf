#pragma once
// Animator: an animation controller on a scene object; it poses the object's named descendants.
//
// Late in every frame (after the game's Update and physics steps, so parameters set there count in the
// same frame) it advances its state machine by the frame's scaled time × speed and sets each bone's
// local rotation and position to its rest pose plus the current pose. The rest pose is what the bones
// had when they were first bound (the first enable, or Rebind); a bone no clip names is never touched.
// A bone that is missing logs one warning at binding; a destroyed bone is skipped.
//
// Parameters and Play follow AnimatorStateMachine (animator_controller.h has the rules):
//   an->SetTrigger("Jump");  an->SetBool("isGrounded", true);  an->SetFloat("Speed", speed / 50);
//   an->Play(0);  // every layer's first state, from its start unless already playing

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_state_machine.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {

class Animator : public Behaviour {
 public:
  Animator() = default;
  explicit Animator(AnimatorControllerRef controller);

  // Puts the old bones back to rest, starts the new controller over and binds its bones.
  void SetController(AnimatorControllerRef controller);
  [[nodiscard]] const AnimatorControllerRef& controller() const { return machine_.controller(); }

  void SetFloat(std::string_view name, float value) { machine_.SetFloat(name, value); }
  void SetInteger(std::string_view name, int value) { machine_.SetInteger(name, value); }
  void SetBool(std::string_view name, bool value) { machine_.SetBool(name, value); }
  void SetTrigger(std::string_view name) { machine_.SetTrigger(name); }
  void ResetTrigger(std::string_view name) { machine_.ResetTrigger(name); }
  [[nodiscard]] float GetFloat(std::string_view name) const { return machine_.GetFloat(name); }
  [[nodiscard]] int GetInteger(std::string_view name) const { return machine_.GetInteger(name); }
  [[nodiscard]] bool GetBool(std::string_view name) const { return machine_.GetBool(name); }

  void Play(std::string_view state, int layer = -1, float normalisedTime = kNoTimeGiven) {
    machine_.Play(state, layer, normalisedTime);
  }
  void Play(int stateIndex, int layer = -1, float normalisedTime = kNoTimeGiven) {
    machine_.Play(stateIndex, layer, normalisedTime);
  }

  float speed = 1.0F;  // multiplies every state's playback

  [[nodiscard]] const AnimatorStateMachine& stateMachine() const { return machine_; }

  // Takes the bones' current local pose as their rest pose (after the game rebuilt or moved them).
  void Rebind();

  void OnEnable() override;
  void LateUpdate() override;

  // Advances by `seconds` and poses the bones now (LateUpdate does this with the frame's time).
  void Step(float seconds);

 private:
  struct Bone {
    std::string name;
    Ref<GameObject> object;
    glm::vec3 restPosition{0.0F};
    glm::quat restRotation{1.0F, 0.0F, 0.0F, 0.0F};
    const BonePose* entry = nullptr;  // its entry in pose_ (null: none), found when the entries change
    // The local rotation last made from the pose's angles, and those angles: a bone held still (or a
    // prop between keys that hold) needs no sines and cosines again.
    glm::vec3 turnDegrees{0.0F};
    glm::quat turn{1.0F, 0.0F, 0.0F, 0.0F};
    bool turnMade = false;
  };
  void Bind();
  void FindEntries();
  void RestoreRest();
  void ApplyPose();

  AnimatorStateMachine machine_;
  Pose pose_;  // this frame's pose, kept for its storage
  std::vector<Bone> bones_;
  // pose_'s layout when the bones' entries were found: the same layout means the same entries.
  std::uint64_t entriesLayout_ = 0;
  bool bound_ = false;
};

// The descendant of `root` (not root itself) with this name, depth first, hidden ones included; a
// path "A/B" is followed child by child from any descendant named A. Null if none.
[[nodiscard]] GameObject* FindDescendant(GameObject& root, std::string_view nameOrPath);

}  // namespace engine
