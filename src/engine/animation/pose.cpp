#include "engine/animation/pose.h"

#include <glm/trigonometric.hpp>

namespace engine {

void BonePose::Set(BoneProperty property, float v) {
  const auto i = static_cast<std::size_t>(property);
  value[i] = v;
  set.set(i);
}

glm::quat EulerDegreesToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

const BonePose* Pose::Find(const std::string& bone) const {
  auto it = bones_.find(bone);
  return it == bones_.end() ? nullptr : &it->second;
}

float Pose::Get(const std::string& bone, BoneProperty property) const {
  const BonePose* p = Find(bone);
  return p != nullptr ? p->Get(property) : 0.0F;
}

void Pose::Set(const std::string& bone, BoneProperty property, float value) {
  bones_[bone].Set(property, value);
}

void Pose::Clear() {
  for (auto& [name, pose] : bones_) pose = BonePose{};
}

Pose Pose::Blend(const Pose& a, const Pose& b, float t) {
  Pose out = a;
  out.BlendTowards(b, t);
  return out;
}

// Unset values are 0 (a cleared entry included), so scaling only the set ones is the whole blend.
void Pose::BlendTowards(const Pose& b, float t) {
  for (auto& [name, pose] : bones_) {
    for (std::size_t i = 0; i < kBonePropertyCount; ++i)
      if (pose.set[i]) pose.value[i] *= 1.0F - t;
  }
  for (const auto& [name, pose] : b.bones_) {
    BonePose& target = bones_[name];
    for (std::size_t i = 0; i < kBonePropertyCount; ++i) {
      if (!pose.set[i]) continue;
      target.value[i] += t * pose.value[i];
      target.set.set(i);
    }
  }
}

void Pose::Override(const Pose& layer, float weight) {
  for (const auto& [name, pose] : layer.bones_) {
    BonePose& target = bones_[name];
    for (std::size_t i = 0; i < kBonePropertyCount; ++i) {
      if (!pose.set[i]) continue;
      target.value[i] += weight * (pose.value[i] - target.value[i]);
      target.set.set(i);
    }
  }
}

}  // namespace engine
