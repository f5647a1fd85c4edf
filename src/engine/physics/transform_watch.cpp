/*
 * Walks from a transform up through its parents, comparing pointers and local values with the
 * stored links; the first difference makes Take store the whole chain anew.
 */
#include "engine/physics/transform_watch.h"

#include "engine/core/transform.h"

namespace engine::physics {

bool TransformWatch::Changed(const Transform& transform) {
  std::size_t i = 0;
  for (const Transform* t = &transform; t; t = t->parent(), ++i) {
    if (i >= length_) {
      Take(transform);
      return true;
    }
    const Link& link = At(i);
    if (link.transform != t || link.position != t->localPosition() || link.rotation != t->localRotation() ||
        link.scale != t->localScale()) {
      Take(transform);
      return true;
    }
  }
  // The stored links all matched, yet the chain may have lost its top: ending at i = 2 with
  // length_ = 3 is a change.
  if (i == length_) return false;
  Take(transform);
  return true;
}

void TransformWatch::Take(const Transform& transform) {
  deeper_.clear();
  length_ = 0;
  for (const Transform* t = &transform; t; t = t->parent(), ++length_) {
    const Link link{t, t->localPosition(), t->localRotation(), t->localScale()};
    if (length_ < kInline) {
      inline_[length_] = link;
    } else {
      deeper_.push_back(link);
    }
  }
}

}  // namespace engine::physics
