#pragma once
// Transform: where a scene object is. Local position, rotation and scale relative to the parent;
// world values are derived through the parent chain. The hierarchy (parent, ordered children) lives
// here too, as in most engines, because every object has exactly one transform.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  [[nodiscard]] GameObject& gameObject() const { return *owner_; }

  // Local values.
  [[nodiscard]] const glm::vec3& localPosition() const { return localPosition_; }
  [[nodiscard]] const glm::quat& localRotation() const { return localRotation_; }
  [[nodiscard]] const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
  void SetLocalRotation(const glm::quat& r) { localRotation_ = r; }
  void SetLocalScale(const glm::vec3& s) { localScale_ = s; }
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // World values.
  [[nodiscard]] glm::vec3 position() const;
  [[nodiscard]] glm::quat rotation() const;
  [[nodiscard]] glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& r);
  void Translate(const glm::vec3& delta, Space space = Space::World);
  // Rotates by `degrees` about `axis` (in the object's own frame for Space::Self).
  void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);

  [[nodiscard]] glm::vec3 forward() const;  // +z of the object in world space
  [[nodiscard]] glm::vec3 right() const;    // +x
  [[nodiscard]] glm::vec3 up() const;       // +y

  [[nodiscard]] glm::mat4 localMatrix() const;
  [[nodiscard]] glm::mat4 localToWorldMatrix() const;
  [[nodiscard]] glm::mat4 worldToLocalMatrix() const;
  [[nodiscard]] glm::vec3 TransformPoint(const glm::vec3& local) const;
  [[nodiscard]] glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

  // Hierarchy.
  [[nodiscard]] Transform* parent() const { return parent_; }
  // Re-parents (nullptr: to the top level). With worldPositionStays the world pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
  [[nodiscard]] Transform& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
  [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
  // The direct child with this name, or a path "A/B" of names; nullptr if none.
  [[nodiscard]] Transform* Find(std::string_view path) const;
  [[nodiscard]] int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace engine
