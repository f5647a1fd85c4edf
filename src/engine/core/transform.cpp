/*
 * Stores local values and derives world ones on demand, keeping the world matrix and the partial
 * sums behind it until something above or at the transform changes. A setter drops what is kept
 * here and below, renews the stamps and tells the watchers; the next read rebuilds from the
 * topmost dropped parent down. World setters convert to local values through the parent and then
 * use the local setters, so every change takes that one path.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"

namespace engine {

// glm builds the quaternion so that the x turn applies first, then y, then z.
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(glm::quat(glm::radians(degrees)));
}

// The flag is cleared before the watchers are told, so one that reads the matrix in its call gets
// a new one.
void Transform::ForgetWorld() {
  worldKnown_ = false;
  worldStamp_ = ++lastStamp_;
  TellWatchers();
  for (Transform* child : children_) child->Moved();
}

void Transform::ForgetTurn() {
  turnKnown_ = false;
  turnStamp_ = ++lastStamp_;
  // After a move the matrix may already be forgotten while the sums are still kept; the watchers
  // heard of it then and are not told twice.
  if (worldKnown_) {
    worldKnown_ = false;
    worldStamp_ = ++lastStamp_;
    TellWatchers();
  }
  for (Transform* child : children_) child->Turned();
}

void Transform::ForgetTurnSumsBelow() const {
  for (Transform* child : children_) {
    if (!child->turnKnown_) continue;  // nothing below a transform without kept sums keeps any
    child->turnKnown_ = false;
    child->turnStamp_ = ++lastStamp_;
    child->ForgetTurnSumsBelow();
  }
}

void Transform::AddWatcher(TransformWatcher& watcher) {
  watcher.nextWatcher_ = watchers_;
  watchers_ = &watcher;
}

// Walks the links rather than the watchers, so the head of the list needs no case of its own. A
// watcher that is not on the list changes nothing.
void Transform::RemoveWatcher(TransformWatcher& watcher) {
  for (TransformWatcher** link = &watchers_; *link != nullptr; link = &(*link)->nextWatcher_) {
    if (*link == &watcher) {
      *link = watcher.nextWatcher_;
      watcher.nextWatcher_ = nullptr;
      return;
    }
  }
}

// The rotation's columns scaled: the local matrix's first three columns.
const std::array<glm::vec4, 3>& Transform::LocalTurn() const {
  if (!localTurnKnown_) {
    const glm::mat4 m = glm::mat4_cast(localRotation_);
    localTurn_ = {m[0] * localScale_.x, m[1] * localScale_.y, m[2] * localScale_.z};
    localTurnKnown_ = true;
  }
  return localTurn_;
}

// Translation × rotation × scale, written out: the turn columns, the position as the last column. The
// same numbers as multiplying the three matrices, without two general 4×4 products.
glm::mat4 Transform::localMatrix() const {
  const std::array<glm::vec4, 3>& turn = LocalTurn();
  return {turn[0], turn[1], turn[2], glm::vec4(localPosition_, 1.0f)};
}

// parent × local as glm's 4×4 product sums each column, term by term from the first: the three turn
// columns' sums but for the parent's translation term are kept while the chain does not turn.
const glm::mat4& Transform::MakeWorldMatrix() const {
  if (!parent_) {
    world_ = localMatrix();
  } else {
    // The parent comes first: making its matrix can clear this transform's turnKnown_ through
    // ForgetTurnSumsBelow, so the flag must not be read before this call.
    const glm::mat4& p = parent_->localToWorldMatrix();
    const std::array<glm::vec4, 3>& b = LocalTurn();
    const bool sumsKept = turnKnown_;
    if (!sumsKept) {
      for (int i = 0; i < 3; ++i) turnSums_[i] = p[0] * b[i][0] + p[1] * b[i][1] + p[2] * b[i][2];
    }
    // Kept to compare as bytes, since == takes 0 and -0 as equal. A kept sum of -0 becomes 0 with
    // a parent at x = 3 (3 * 0 added) but stays -0 at x = -3.
    const std::array<glm::vec4, 3> before = {world_[0], world_[1], world_[2]};
    for (int i = 0; i < 3; ++i) world_[i] = turnSums_[i] + p[3] * b[i][3];
    world_[3] = p[0] * localPosition_.x + p[1] * localPosition_.y + p[2] * localPosition_.z + p[3] * 1.0f;
    // The parent's translation term is a zero times the position, so a move can still flip the sign
    // of a zero in the turn columns; the children's kept sums were made from the old ones.
    if (sumsKept && std::memcmp(before.data(), &world_[0], sizeof before) != 0) ForgetTurnSumsBelow();
  }
  worldKnown_ = true;
  turnKnown_ = true;
  return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// Needs only the parent's matrix, so reading a position does not make this transform's own.
glm::vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f));
}

glm::quat Transform::rotation() const {
  glm::quat r = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) r = p->localRotation_ * r;
  return r;
}

// Multiplies axis by axis and ignores rotations: under a parent scaled (2, 1, 1) the result's x is
// doubled even if the child is turned by 90 degrees.
glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}

void Transform::SetRotation(const glm::quat& r) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

void Transform::Translate(const glm::vec3& delta, Space space) {
  SetPosition(position() + (space == Space::World ? delta : rotation() * delta));
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
  // The axis may have any length but zero, which cannot be normalized.
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  Turned();
}

// The world pose is read before detaching, while the old parent chain still gives it. Without
// worldPositionStays the local values stay as they are and the object jumps with its new parent.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Detaching already forgot the matrix, but a watcher told then may have read it again without a
  // parent; this drops that one too.
  Turned();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // The sign is put back after dividing by the size: world 4 under parent -2 gives 4 / 2 * -1 =
    // -2. A parent axis of 0 gives 0, not a division by zero.
    SetLocalScale(worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale));
  }
  owner_->ParentChanged();
}

// For "A/B" each child named A is searched for B in turn, so a first A without a B does not end
// the search.
Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return child;
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts places after this child was taken out: among four siblings the last is 3, and
  // 9 is clamped to it.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

}  // namespace engine
