#pragma once
// Rectangles and the mapping from an element's local canvas units to screen pixels.
//
// Screen pixels are the render target's: origin bottom-left, y up. A UI element has no rotation, so
// the whole chain of canvas scale and element scales is one per-axis scale and an offset.

#include <glm/glm.hpp>

#include "engine/render/layer_2d.h"

namespace engine::ui {

using Rect = render::Rect;

struct UiMap {
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};

  [[nodiscard]] glm::vec2 Apply(glm::vec2 p) const { return offset + scale * p; }
  [[nodiscard]] glm::vec2 Inverse(glm::vec2 screen) const;  // a zero scale maps everything to 0
  // Inline, as the next: the UI pass maps every element with them in every walk.
  [[nodiscard]] Rect Apply(const Rect& r) const {
    const glm::vec2 a = Apply(glm::vec2(r.x, r.y));
    const glm::vec2 b = Apply(glm::vec2(r.Right(), r.Top()));
    const glm::vec2 lo = glm::min(a, b);
    const glm::vec2 hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  // This map followed by a scale of `s` about local point `pivot`.
  [[nodiscard]] UiMap ScaledAbout(glm::vec2 pivot, glm::vec2 s) const {
    UiMap out;
    out.scale = scale * s;
    out.offset = Apply(pivot) - out.scale * pivot;
    return out;
  }
};

[[nodiscard]] inline glm::vec2 RectMin(const Rect& r) { return {r.x, r.y}; }
[[nodiscard]] inline glm::vec2 RectSize(const Rect& r) { return {r.width, r.height}; }
[[nodiscard]] inline glm::vec2 RectCenter(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

}  // namespace engine::ui
