#pragma once
// Pose: how far each bone is moved from its rest pose, per property. An animator adds a pose to the
// rest pose it captured when it bound its bones, so a pose of all zeros is the model as built.
//
// Rotations are Euler angles in degrees about the bone's local axes, applied Z, then X, then Y (roll,
// pitch, yaw); positions are offsets in the parent's units. Only the properties a clip animates are
// "set": blending treats an unset property as zero, and a layer overrides only what it sets.

#include <array>
#include <bitset>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <vector>

namespace engine {

enum class BoneProperty { RotationX, RotationY, RotationZ, PositionX, PositionY, PositionZ };

inline constexpr int kBonePropertyCount = 6;

struct BonePose {
  std::array<float, kBonePropertyCount> value{};
  std::bitset<kBonePropertyCount> set;

  void Set(BoneProperty property, float v);
  [[nodiscard]] float Get(BoneProperty property) const { return value[static_cast<std::size_t>(property)]; }
  [[nodiscard]] glm::vec3 eulerDegrees() const { return {value[0], value[1], value[2]}; }
  [[nodiscard]] glm::vec3 offset() const { return {value[3], value[4], value[5]}; }
};

// The local rotation that turns a bone by these Euler degrees (Z, then X, then Y).
[[nodiscard]] glm::quat EulerDegreesToQuat(const glm::vec3& degrees);

class Pose {
 public:
  Pose() = default;
  // A copy or an assignment has entries of its own: it gets a layout of its own (see layout()).
  Pose(const Pose& other) : bones_(other.bones_) {}
  Pose(Pose&& other) noexcept : bones_(std::move(other.bones_)) { other.layout_ = NewLayout(); }
  Pose& operator=(const Pose& other);
  Pose& operator=(Pose&& other) noexcept;
  ~Pose() = default;

  [[nodiscard]] const std::map<std::string, BonePose>& bones() const { return bones_; }
  [[nodiscard]] const BonePose* Find(const std::string& bone) const;
  [[nodiscard]] float Get(const std::string& bone, BoneProperty property) const;  // 0 if unset
  void Set(const std::string& bone, BoneProperty property, float value);
  // The bone's entry, made (all unset) if it has none.
  [[nodiscard]] BonePose& Entry(const std::string& bone) { return Make(bone); }
  [[nodiscard]] bool empty() const { return bones_.empty(); }
  // Unsets every property but keeps the bones' entries, so that a pose refilled every frame with the
  // same bones makes no heap allocations.
  void Clear();
  // Makes the bone's entry, with nothing set (so nothing changes), for a pose that will set it later:
  // a state played for the first time then takes nothing from the heap.
  void Reserve(const std::string& bone) { (void)Make(bone); }

  // Changes whenever an entry is made or the pose is assigned, and no two poses share one: while it
  // stays, the entries are the same ones at the same slots (their places in name order), so a caller
  // may find a bone's slot once and use EntryAt after, with no look-up by name.
  [[nodiscard]] std::uint64_t layout() const { return layout_; }
  // The slot of the bone's entry, or -1 without one.
  [[nodiscard]] int SlotOf(const std::string& bone) const;
  [[nodiscard]] BonePose& EntryAt(int slot);
  // Finds the slots for this layout now, as EntryAt would at its first call: later calls allocate nothing.
  void PrepareSlots();

  // (1 - t) × a + t × b over every property either sets; unset counts as 0.
  [[nodiscard]] static Pose Blend(const Pose& a, const Pose& b, float t);
  // The same in place: this pose becomes Blend(*this, b, t).
  void BlendTowards(const Pose& b, float t);
  // Moves each property `layer` sets towards the layer's value by `weight` (0 leaves this pose).
  void Override(const Pose& layer, float weight);
  // The same two for a `b` / `layer` with exactly this pose's bones (SameBones): the entries are
  // paired in order, with no look-up by name; the results are the same to the bit.
  void BlendTowardsSameBones(const Pose& b, float t);
  void OverrideSameBones(const Pose& layer, float weight);
  [[nodiscard]] bool SameBones(const Pose& other) const;

 private:
  static std::uint64_t NewLayout();
  BonePose& Make(const std::string& bone);

  std::map<std::string, BonePose> bones_;
  std::uint64_t layout_ = NewLayout();
  std::vector<BonePose*> slots_;  // the entries in name order, as of slotsLayout_
  std::uint64_t slotsLayout_ = 0;
};

}  // namespace engine
