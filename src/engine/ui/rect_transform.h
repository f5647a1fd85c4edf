#pragma once
// RectTransform: where a UI element sits inside its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle (0,0 bottom-left .. 1,1 top-right). With both
// anchors at one point the element has a fixed size (sizeDelta) and anchoredPosition moves its pivot
// from that point; with the anchors apart the element stretches with the parent and sizeDelta is what
// it adds to the anchored area (negative: an inset). The pivot (fractions of the element's own
// rectangle) is the point that anchoredPosition places and that scale scales about.
//
// Units are canvas units (the canvas' reference resolution, 1080 x 1920, see canvas.h), y up. Scale is
// the object's Transform localScale (x and y), so the engine's scale tweens animate UI too; a scale
// applies to the element and everything under it. The Transform's position and rotation are not used.
// Draw order is sibling order (later siblings draw over earlier ones); the object's shown flag shows
// and hides the element with its children.

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_map.h"

namespace engine::ui {

class Canvas;
class Graphic;
class LayoutController;
class RectMask;

// What the UI pass asks of every element in every walk: its own canvas, layout controller, mask and
// graphics (in component order), found once per change of its object's components.
struct UiParts {
  Canvas* canvas = nullptr;
  LayoutController* layout = nullptr;
  RectMask* mask = nullptr;
  std::array<Graphic*, 4> graphics{};
  std::uint8_t graphicCount = 0;
  bool allGraphics = true;  // false: more graphics than fit; walk the object's components for them
};

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  // Both anchors at one point of the parent, the pivot there too, a fixed size.
  void SetFixed(glm::vec2 anchorAndPivot, glm::vec2 position, glm::vec2 size);
  // Stretched over the parent, inset by left, bottom, right, top.
  void SetStretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // This element's rectangle in its parent's local canvas units, computed now from the parent chain.
  [[nodiscard]] Rect localRect() const;
  // Its size in its own canvas units (before its own and its parents' scales).
  [[nodiscard]] glm::vec2 size() const { return RectSize(localRect()); }
  // Its rectangle on screen in pixels (y up), computed now; empty when it is on no canvas.
  [[nodiscard]] Rect worldRect() const;
  // Local canvas units of this element to screen pixels.
  [[nodiscard]] UiMap worldMap() const;
  // The pivot on screen, in pixels: the UI's world position (screen-space canvas).
  [[nodiscard]] glm::vec2 position() const;
  // Moves the element (through anchoredPosition) so that its pivot lands on this screen point.
  void SetPosition(glm::vec2 screenPixels);
  [[nodiscard]] bool ContainsScreenPoint(glm::vec2 screenPixels) const { return worldRect().Contains(screenPixels); }

  // The canvas this element is drawn on (the nearest Canvas up the hierarchy), or null.
  [[nodiscard]] Canvas* canvas() const;
  // The parent's RectTransform, or null for an element right under its canvas.
  [[nodiscard]] RectTransform* parentRect() const;

  // Layout maths on plain values: the rectangle inside `parent` (same units).
  [[nodiscard]] Rect RectIn(const Rect& parent) const {
    const glm::vec2 pmin = RectMin(parent);
    const glm::vec2 psize = RectSize(parent);
    const glm::vec2 amin = pmin + anchorMin * psize;
    const glm::vec2 amax = pmin + anchorMax * psize;
    const glm::vec2 size = (amax - amin) + sizeDelta;
    const glm::vec2 pivotAt = amin + (amax - amin) * pivot + anchoredPosition;
    const glm::vec2 lo = pivotAt - size * pivot;
    return {lo.x, lo.y, size.x, size.y};
  }
  // The element's parts as its object's components stand now.
  [[nodiscard]] const UiParts& parts() const {
    return partsVersion_ == gameObject().componentsVersion() ? parts_ : FindParts();
  }

 private:
  struct Placement {
    Rect local;
    UiMap map;  // of the space `local` is in (the parent's)
  };
  [[nodiscard]] Placement Place() const;
  const UiParts& FindParts() const;
  mutable UiParts parts_;
  mutable std::uint32_t partsVersion_ = 0;  // the object's components version they were found at
};

// The object's RectTransform, added if it has none.
RectTransform& EnsureRectTransform(GameObject& object);

}  // namespace engine::ui
