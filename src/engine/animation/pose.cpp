/*
 * Stores each bone's offsets in a map ordered by name and mixes whole poses, matching bones by
 * name or walking two equal maps side by side. Adding an entry or assigning a pose hands out a
 * fresh layout number, and the slot table is rebuilt only when its own number no longer matches.
 * Clearing resets the values but leaves entries and layout alone, so slots found earlier still
 * hold.
 */
#include "engine/animation/pose.h"

#include <algorithm>
#include <atomic>

#include <glm/trigonometric.hpp>

namespace engine {

void BonePose::Set(BoneProperty property, float v) {
  const auto i = static_cast<std::size_t>(property);
  value[i] = v;
  set.set(i);
}

namespace {

void ScaleSet(std::map<std::string, BonePose>& bones, float scale) {
  for (auto& [name, pose] : bones) {
    for (std::size_t i = 0; i < kBonePropertyCount; ++i)
      if (pose.set[i]) pose.value[i] *= scale;
  }
}

void AddScaled(BonePose& into, const BonePose& from, float t) {
  for (std::size_t i = 0; i < kBonePropertyCount; ++i) {
    if (!from.set[i]) continue;
    into.value[i] += t * from.value[i];
    into.set.set(i);
  }
}

// The property ends up set even at weight 0, though its value stays. Going from 10 towards 30 at
// weight 0.25 gives 15.
void MoveTowards(BonePose& into, const BonePose& from, float weight) {
  for (std::size_t i = 0; i < kBonePropertyCount; ++i) {
    if (!from.set[i]) continue;
    into.value[i] += weight * (from.value[i] - into.value[i]);
    into.set.set(i);
  }
}

}  // namespace

glm::quat EulerDegreesToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // In a quaternion product the rightmost factor turns first, so Z must stand last and Y first.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

std::uint64_t Pose::NewLayout() {
  // Counting starts at 1 because slotsLayout_ begins at 0: a new pose never seems to have its
  // slots already. Relaxed order is enough, as only the number's uniqueness matters.
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Pose& Pose::operator=(const Pose& other) {
  if (this != &other) {
    bones_ = other.bones_;
    // slots_ still points at the entries from before the assignment; the new number makes
    // PrepareSlots rebuild it.
    layout_ = NewLayout();
  }
  return *this;
}

Pose& Pose::operator=(Pose&& other) noexcept {
  if (this != &other) {
    bones_ = std::move(other.bones_);
    layout_ = NewLayout();
    // The entries have left `other`, so its slot table must count as outdated too.
    other.layout_ = NewLayout();
  }
  return *this;
}

BonePose& Pose::Make(const std::string& bone) {
  auto [it, made] = bones_.try_emplace(bone);
  // A new entry shifts those after it: adding "ArmL" moves "Body" from slot 0 to 1.
  if (made) layout_ = NewLayout();
  return it->second;
}

int Pose::SlotOf(const std::string& bone) const {
  auto it = bones_.find(bone);
  // Counts map nodes one by one, so the cost grows with the bones.
  return it == bones_.end() ? -1 : static_cast<int>(std::distance(bones_.begin(), it));
}

void Pose::PrepareSlots() {
  if (slotsLayout_ == layout_) return;
  slots_.clear();
  slots_.reserve(bones_.size());
  for (auto& [name, pose] : bones_) slots_.push_back(&pose);
  slotsLayout_ = layout_;
}

// `slot` must come from SlotOf under the current layout; -1 is not a valid argument.
BonePose& Pose::EntryAt(int slot) {
  PrepareSlots();
  return *slots_[static_cast<std::size_t>(slot)];
}

bool Pose::SameBones(const Pose& other) const {
  return bones_.size() == other.bones_.size() &&
         std::equal(bones_.begin(), bones_.end(), other.bones_.begin(),
                    [](const auto& a, const auto& b) { return a.first == b.first; });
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
  Make(bone).Set(property, value);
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
  // Scaling comes before adding, so a property only this pose sets fades towards 0. With 20 here,
  // 40 in `b` and t 0.25, the result is 15 + 10 = 25.
  ScaleSet(bones_, 1.0F - t);
  for (const auto& [name, pose] : b.bones_) AddScaled(Make(name), pose, t);
}

void Pose::Override(const Pose& layer, float weight) {
  for (const auto& [name, pose] : layer.bones_) MoveTowards(Make(name), pose, weight);
}

// The same arithmetic, entry by entry in the same order.
void Pose::BlendTowardsSameBones(const Pose& b, float t) {
  ScaleSet(bones_, 1.0F - t);
  auto target = bones_.begin();
  for (const auto& [name, pose] : b.bones_) AddScaled((target++)->second, pose, t);
}

void Pose::OverrideSameBones(const Pose& layer, float weight) {
  auto target = bones_.begin();
  for (const auto& [name, pose] : layer.bones_) MoveTowards((target++)->second, pose, weight);
}

}  // namespace engine
