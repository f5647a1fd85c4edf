/*
 * Binds a controller's bones by name to the objects below the animator and poses them. Binding
 * records the local position and rotation of each bone found as its rest pose; a step then
 * advances the state machine, evaluates it into pose_ and writes rest plus pose to the transforms.
 * Bones keep pointers into pose_, looked up again when its layout changes. Rest is read from the
 * live transforms, so the bones must stand at rest when binding happens.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cstring>
#include <map>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// A child that matches the first part of a path but lacks the remainder does not end the search:
// it goes on inside that child, then to its siblings. For "A/B", an A without a B is passed over
// for a later A that has one.
GameObject* FindDescendant(GameObject& root, std::string_view nameOrPath) {
  const std::size_t slash = nameOrPath.find('/');
  const std::string_view first = nameOrPath.substr(0, slash);
  for (Transform* child : root.transform().children()) {
    GameObject& object = child->gameObject();
    if (object.name() == first) {
      if (slash == std::string_view::npos) return &object;
      if (Transform* rest = child->Find(nameOrPath.substr(slash + 1))) return &rest->gameObject();
    }
    if (GameObject* deeper = FindDescendant(object, nameOrPath)) return deeper;
  }
  return nullptr;
}

Animator::Animator(AnimatorControllerRef controller) : machine_(std::move(controller)) {
  if (machine_.controller()) ValidateController(*machine_.controller());
}

// The old bones return to rest before the list is cleared, because Bind reads the current
// transforms as rest and would otherwise take a half-played pose into it. On a disabled animator
// the binding waits for OnEnable or Step.
void Animator::SetController(AnimatorControllerRef controller) {
  RestoreRest();
  bones_.clear();
  bound_ = false;
  if (controller) ValidateController(*controller);
  machine_.SetController(std::move(controller));
  if (isActiveAndEnabled()) Bind();
}

void Animator::OnEnable() {
  if (!bound_) Bind();
}

void Animator::Rebind() {
  bones_.clear();
  bound_ = false;
  Bind();
}

void Animator::Bind() {
  // Set even when there is no controller, so Step does not try to bind again on each call.
  bound_ = true;
  const AnimatorControllerRef& controller = machine_.controller();
  if (!controller) return;
  // Each bone the clips move, once, in the order of their names; a pooled prop binds at its first
  // showing, in the middle of a run, so this makes one list and the pose's entries.
  std::size_t curves = 0;
  for (const AnimatorLayer& layer : controller->layers)
    for (const AnimatorState& state : layer.states)
      if (state.clip) curves += state.clip->curves.size();
  // An upper bound: a bone moved by three clips is counted three times but listed once.
  bones_.reserve(curves);
  std::vector<const std::string*> missing;
  for (const AnimatorLayer& layer : controller->layers)
    for (const AnimatorState& state : layer.states) {
      if (!state.clip) continue;
      for (const BoneCurve& curve : state.clip->curves) {
        const std::string& name = curve.bone;
        if (std::any_of(bones_.begin(), bones_.end(), [&](const Bone& b) { return b.name == name; }) ||
            std::any_of(missing.begin(), missing.end(), [&](const std::string* m) { return *m == name; }))
          continue;
        GameObject* object = FindDescendant(gameObject(), name);
        if (object == nullptr) {
          missing.push_back(&name);
          continue;
        }
        const Transform& t = object->transform();
        bones_.push_back({name, Ref<GameObject>(object), t.localPosition(), t.localRotation()});
      }
    }
  // Must precede FindEntries, whose single walk never steps back.
  std::sort(bones_.begin(), bones_.end(), [](const Bone& a, const Bone& b) { return a.name < b.name; });
  std::sort(missing.begin(), missing.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
  machine_.ReserveEntries(pose_);  // and the pose's entries: the states played later take no heap
  FindEntries();
  for (const std::string* name : missing)
    Log::Warning("Animator on '" + gameObject().name() + "': no bone named '" + *name + "' below it; '" +
                 controller->name + "' leaves it out.");
}

void Animator::RestoreRest() {
  for (const Bone& bone : bones_) {
    if (GameObject* object = bone.object.get()) {
      object->transform().SetLocalPosition(bone.restPosition);
      object->transform().SetLocalRotation(bone.restRotation);
    }
  }
}

void Animator::LateUpdate() {
  Step(Time::deltaTime());
}

void Animator::Step(float seconds) {
  if (!bound_) Bind();
  machine_.Update(seconds * speed);
  ApplyPose();
}

// The bones and the pose's entries are both in name order: one walk finds each bone's entry.
void Animator::FindEntries() {
  const std::map<std::string, BonePose>& entries = pose_.bones();
  auto entry = entries.begin();
  for (Bone& bone : bones_) {
    while (entry != entries.end() && entry->first < bone.name) ++entry;
    bone.entry = entry != entries.end() && entry->first == bone.name ? &entry->second : nullptr;
  }
  entriesLayout_ = pose_.layout();
}

void Animator::ApplyPose() {
  machine_.Evaluate(pose_);
  if (pose_.layout() != entriesLayout_) FindEntries();
  for (Bone& bone : bones_) {
    GameObject* object = bone.object.get();
    if (object == nullptr) continue;
    const BonePose* p = bone.entry;
    Transform& t = object->transform();
    if (p == nullptr) {  // this state leaves the bone at rest
      t.SetLocalPosition(bone.restPosition);
      t.SetLocalRotation(bone.restRotation);
      continue;
    }
    t.SetLocalPosition(bone.restPosition + p->offset());
    const glm::vec3 degrees = p->eulerDegrees();
    // Compares bits, so 0 and -0 count as different, which costs only one more conversion, and an
    // unchanged NaN counts as equal.
    if (!bone.turnMade || std::memcmp(&degrees, &bone.turnDegrees, sizeof degrees) != 0) {
      // With the rest rotation on the left, the pose turns the bone about its own resting axes,
      // not its parent's.
      bone.turn = bone.restRotation * EulerDegreesToQuat(degrees);
      bone.turnDegrees = degrees;
      bone.turnMade = true;
    }
    t.SetLocalRotation(bone.turn);
  }
}

}  // namespace engine
