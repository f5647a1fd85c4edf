/*
 * Places a UI element by turning a named anchor into anchor and pivot fractions. The overloads for
 * objects and components narrow down to the one that takes a RectTransform, which looks up the
 * preset and writes the fields.
 */
#include "engine/ui/anchors.h"

#include "engine/core/game_object.h"

namespace engine::ui {
namespace {

// Fractions of the parent, with (0, 0) at the bottom left and (1, 1) at the top right. Where min
// and max agree on an axis the element has a fixed size there; where they differ it stretches.
struct Preset {
  glm::vec2 min, max, pivot;
};

Preset PresetOf(Anchor a) {
  switch (a) {
    case Anchor::TopLeft: return {{0, 1}, {0, 1}, {0, 1}};
    case Anchor::Top: return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
    case Anchor::TopRight: return {{1, 1}, {1, 1}, {1, 1}};
    case Anchor::Left: return {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
    case Anchor::Center: return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    case Anchor::Right: return {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
    case Anchor::BottomLeft: return {{0, 0}, {0, 0}, {0, 0}};
    case Anchor::Bottom: return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
    case Anchor::BottomRight: return {{1, 0}, {1, 0}, {1, 0}};
    // x spans 0 to 1 while y stays at 1, so the width follows the parent and the element hangs
    // from its top edge.
    case Anchor::StretchTop: return {{0, 1}, {1, 1}, {0.5f, 1}};
    case Anchor::StretchMiddle: return {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}};
    case Anchor::StretchBottom: return {{0, 0}, {1, 0}, {0.5f, 0}};
    case Anchor::StretchLeft: return {{0, 0}, {0, 1}, {0, 0.5f}};
    case Anchor::StretchCenter: return {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}};
    case Anchor::StretchRight: return {{1, 0}, {1, 1}, {1, 0.5f}};
    case Anchor::Stretch: return {{0, 0}, {1, 1}, {0.5f, 0.5f}};
  }
  // Reached only by a value outside the enum, which is centred.
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
}

}  // namespace

// Overwrites all five fields, so an offset or size left at its default resets the earlier one to
// zero.
RectTransform& Place(RectTransform& element, Anchor anchor, glm::vec2 offset, glm::vec2 size) {
  const Preset p = PresetOf(anchor);
  element.anchorMin = p.min;
  element.anchorMax = p.max;
  element.pivot = p.pivot;
  element.anchoredPosition = offset;
  element.sizeDelta = size;
  return element;
}

RectTransform& Place(GameObject& element, Anchor anchor, glm::vec2 offset, glm::vec2 size) {
  return Place(EnsureRectTransform(element), anchor, offset, size);
}

RectTransform& Place(Component& element, Anchor anchor, glm::vec2 offset, glm::vec2 size) {
  return Place(element.gameObject(), anchor, offset, size);
}

}  // namespace engine::ui
