#include "engine/animation/animator.h"

#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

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
  bound_ = true;
  const AnimatorControllerRef& controller = machine_.controller();
  if (!controller) return;
  std::set<std::string> names;
  for (const AnimatorLayer& layer : controller->layers)
    for (const AnimatorState& state : layer.states)
      if (state.clip)
        for (const BoneCurve& curve : state.clip->curves) names.insert(curve.bone);
  for (const std::string& name : names) {
    GameObject* object = FindDescendant(gameObject(), name);
    if (object == nullptr) {
      Log::Warning("Animator on '" + gameObject().name() + "': no bone named '" + name + "' below it; '" +
                   controller->name + "' leaves it out.");
      continue;
    }
    const Transform& t = object->transform();
    bones_.push_back({name, Ref<GameObject>(object), t.localPosition(), t.localRotation()});
  }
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

void Animator::ApplyPose() {
  machine_.Evaluate(pose_);
  const Pose& pose = pose_;
  for (const Bone& bone : bones_) {
    GameObject* object = bone.object.get();
    if (object == nullptr) continue;
    const BonePose* p = pose.Find(bone.name);
    Transform& t = object->transform();
    if (p == nullptr) {  // this state leaves the bone at rest
      t.SetLocalPosition(bone.restPosition);
      t.SetLocalRotation(bone.restRotation);
      continue;
    }
    t.SetLocalPosition(bone.restPosition + p->offset());
    t.SetLocalRotation(bone.restRotation * EulerDegreesToQuat(p->eulerDegrees()));
  }
}

}  // namespace engine
