#pragma once
// Tells whether a transform's world placement may have changed since it was last looked at, by comparing
// the local values of the transform and of each of its parents with a snapshot. Much cheaper than
// recomputing world matrices for the many colliders that do not move between two queries; the snapshot
// of a shallow chain (the usual case: an object, its row, the track) is kept inline so that checking a
// thousand still colliders touches little memory besides their transforms.

#include <array>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace engine::physics {

class TransformWatch {
 public:
  // True when anything along the chain differs from the snapshot (always, the first time); the snapshot
  // is then taken anew.
  bool Changed(const Transform& transform);

 private:
  struct Link {
    const Transform* transform = nullptr;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };
  static constexpr std::size_t kInline = 3;

  [[nodiscard]] const Link& At(std::size_t i) const { return i < kInline ? inline_[i] : deeper_[i - kInline]; }
  void Take(const Transform& transform);

  std::array<Link, kInline> inline_{};
  std::vector<Link> deeper_;
  std::size_t length_ = 0;  // 0: never looked at
};

}  // namespace engine::physics
