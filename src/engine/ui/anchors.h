#pragma once
// Placement in one call: an anchor preset, an offset and a size.
//
//   ui::Place(panel, ui::Anchor::Top, {0, -40}, {1000, 320});         // top centre, 40 down, 1000 x 320
//   ui::Place(bar, ui::Anchor::StretchBottom, {0, 30}, {-60, 150});   // full width less 30 a side, 150 tall
//   ui::Place(cover, ui::Anchor::Stretch);                            // fills its parent
//
// A point preset (TopLeft … BottomRight) puts the anchors and the pivot at that point of the parent:
// `offset` moves the element from there (x right, y up) and `size` is its size. A stretch preset
// stretches the element along one axis (StretchTop, StretchMiddle, StretchBottom: across the width;
// StretchLeft, StretchCenter, StretchRight: along the height) or both (Stretch); on a stretched axis
// `size` is what is added to the parent's extent (0 fills it, -60 leaves 30 on each side) and the pivot
// sits at the middle of that axis.

#include <glm/glm.hpp>

#include "engine/ui/rect_transform.h"

namespace engine::ui {

enum class Anchor {
  TopLeft, Top, TopRight,
  Left, Center, Right,
  BottomLeft, Bottom, BottomRight,
  StretchTop, StretchMiddle, StretchBottom,
  StretchLeft, StretchCenter, StretchRight,
  Stretch,
};

RectTransform& Place(RectTransform& element, Anchor anchor, glm::vec2 offset = glm::vec2(0.0f),
                     glm::vec2 size = glm::vec2(0.0f));
// The element's RectTransform (added if it has none), placed.
RectTransform& Place(GameObject& element, Anchor anchor, glm::vec2 offset = glm::vec2(0.0f),
                     glm::vec2 size = glm::vec2(0.0f));
RectTransform& Place(Component& element, Anchor anchor, glm::vec2 offset = glm::vec2(0.0f),
                     glm::vec2 size = glm::vec2(0.0f));

}  // namespace engine::ui
