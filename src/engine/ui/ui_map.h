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
  [[nodiscard]] Rect Apply(const Rect& r) const;
  // This map followed by a scale of `s` about local point `pivot`.
  [[nodiscard]] UiMap ScaledAbout(glm::vec2 pivot, glm::vec2 s) const;
};

[[nodiscard]] inline glm::vec2 RectMin(const Rect& r) { return {r.x, r.y}; }
[[nodiscard]] inline glm::vec2 RectSize(const Rect& r) { return {r.width, r.height}; }
[[nodiscard]] inline glm::vec2 RectCenter(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

}  // namespace engine::ui
