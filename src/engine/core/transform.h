#pragma once
// Transform: where a scene object is. Local position, rotation and scale relative to the parent;
// world values are derived through the parent chain. The local-to-world matrix is kept once computed
// and recomputed only after this transform or one of its parents changed (a row of the track moves
// once per frame and its hundred parts are read many times: by colliders, renderers, the bot). The hierarchy (parent, ordered children) lives
// here too, as in most engines, because every object has exactly one transform.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Transform;

enum class Space { Self, World };

// Something that mirrors a transform elsewhere (a collider in the collision world) and so must hear
// when what it read is out of date. A transform tells its watchers when its world placement changes
// (it or a parent moves, turns, scales or is re-parented) after it was last read, and when its object's
// layer changes. The call must not add or remove watchers.
class TransformWatcher {
 public:
  virtual void TransformChanged() = 0;

 protected:
  TransformWatcher() = default;
  TransformWatcher(const TransformWatcher&) = default;
  TransformWatcher& operator=(const TransformWatcher&) = default;
  ~TransformWatcher() = default;

 private:
  friend class Transform;
  TransformWatcher* nextWatcher_ = nullptr;  // the transform's watchers are a list through them
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  [[nodiscard]] GameObject& gameObject() const { return *owner_; }

  // Local values.
  [[nodiscard]] const glm::vec3& localPosition() const { return localPosition_; }
  [[nodiscard]] const glm::quat& localRotation() const { return localRotation_; }
  [[nodiscard]] const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Moved();
  }
  void SetLocalRotation(const glm::quat& r) {
    localRotation_ = r;
    localTurnKnown_ = false;
    Turned();
  }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    localTurnKnown_ = false;
    Turned();
  }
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
  // Inline for the kept matrix: colliders, the bot and the UI read it far more often than it changes.
  [[nodiscard]] const glm::mat4& localToWorldMatrix() const {
    return worldKnown_ ? world_ : MakeWorldMatrix();
  }
  // A number that is different after every change of this transform's world placement (it or a parent
  // moved, turned, scaled or was re-parented), for systems that mirror objects elsewhere: one compare
  // tells them whether to look again. Reading it computes the world matrix.
  [[nodiscard]] std::uint64_t worldStamp() const {
    (void)localToWorldMatrix();
    return worldStamp_;
  }
  // Likewise for the world rotation and scale alone (it or a parent turned, scaled or was re-parented):
  // a transform whose chain only moved keeps it.
  [[nodiscard]] std::uint64_t turnStamp() const {
    (void)localToWorldMatrix();
    return turnStamp_;
  }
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

  // A watcher is on at most one transform at a time; it must leave (RemoveWatcher) before it goes.
  void AddWatcher(TransformWatcher& watcher);
  void RemoveWatcher(TransformWatcher& watcher);

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();
  // The world placement of this transform and of everything below it is no longer known. Stops early
  // where it already is not: below a transform without a kept matrix there is none either.
  void Moved() {
    if (worldKnown_) ForgetWorld();
  }
  void ForgetWorld();
  // Likewise, and its world rotation and scale (and everything's below) with it. Watchers hear of it
  // as of a move: only where a kept matrix is forgotten.
  void Turned() {
    if (turnKnown_) ForgetTurn();
  }
  void ForgetTurn();
  // A move flipped the sign of a zero in the world turn: the children (already told of the move) make
  // their sums again, and their turn stamps are renewed.
  void ForgetTurnSumsBelow() const;
  [[nodiscard]] const std::array<glm::vec4, 3>& LocalTurn() const;
  [[nodiscard]] const glm::mat4& MakeWorldMatrix() const;
  void TellWatchers() {
    for (TransformWatcher* w = watchers_; w != nullptr; w = w->nextWatcher_) w->TransformChanged();
  }

  GameObject* owner_;
  TransformWatcher* watchers_ = nullptr;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable bool worldKnown_ = false;
  // The local matrix's rotation-and-scale columns, made from localRotation_ and localScale_ when they
  // change (a row of the track only slides).
  mutable std::array<glm::vec4, 3> localTurn_{};
  mutable bool localTurnKnown_ = false;
  // The world matrix's first three columns as the product sums them before the parent's translation
  // term (the parent's turn times the local turn), kept while neither turns, so that a transform whose
  // chain only moved makes its matrix from them and its local position, to the bit what the whole
  // product gives. Known only where turnKnown_; worldKnown_ implies turnKnown_.
  mutable std::array<glm::vec4, 3> turnSums_{};
  mutable bool turnKnown_ = false;
  // Renewed whenever a kept matrix is forgotten. A matrix not kept has had no reader since its last
  // renewal, so no reader can miss a change that stops at it.
  std::uint64_t worldStamp_ = 0;
  mutable std::uint64_t turnStamp_ = 0;  // as worldStamp_, renewed when kept turn sums are forgotten
  static inline std::uint64_t lastStamp_ = 0;
};

}  // namespace engine
