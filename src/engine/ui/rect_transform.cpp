/*
 * Works out where UI elements are on the screen by walking up the parent chain at each question,
 * so no stored result can go stale. Place is the base: it gives an element's rectangle in canvas
 * units and the map from those units to pixels, and the screen queries build on that pair. Scales
 * go only into the map, so the rectangles along a chain share one unit and origin.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine::ui {

void RectTransform::SetFixed(glm::vec2 anchorAndPivot, glm::vec2 position, glm::vec2 size) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::SetStretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // With left 10 and right 30 in a parent 100 wide, sizeDelta.x is -40 and anchoredPosition.x is
  // -10: the width is 60 around 40, so the element spans 10 to 70.
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

const UiParts& RectTransform::FindParts() const {
  const GameObject& o = gameObject();
  UiParts p;
  p.canvas = o.GetComponent<Canvas>();
  p.layout = o.GetComponent<LayoutController>();
  p.mask = o.GetComponent<RectMask>();
  o.ForEachComponent<Graphic>([&p](Graphic& g) {
    if (p.graphicCount < p.graphics.size()) {
      p.graphics[p.graphicCount++] = &g;
    } else {
      p.allGraphics = false;
    }
  });
  parts_ = p;
  // Storing the version makes parts() reuse this result until the object's components change.
  partsVersion_ = o.componentsVersion();
  return parts_;
}

RectTransform* RectTransform::parentRect() const {
  const Transform* p = transform().parent();
  if (p == nullptr) return nullptr;
  if (p->gameObject().GetComponent<Canvas>() != nullptr) return nullptr;
  return p->gameObject().GetComponent<RectTransform>();
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

RectTransform::Placement RectTransform::Place() const {
  // The canvas object itself fills the screen; below it each element sits in its parent's rectangle.
  if (Canvas* own = gameObject().GetComponent<Canvas>()) return {own->rect(), own->map()};
  if (RectTransform* parent = parentRect()) {
    const Placement p = parent->Place();
    const glm::vec2 scale(parent->transform().localScale());
    const glm::vec2 pivotAt = RectMin(p.local) + RectSize(p.local) * parent->pivot;
    // The parent's scale joins the map about the parent's pivot; the element's own scale is left
    // to worldMap.
    return {RectIn(p.local), p.map.ScaledAbout(pivotAt, scale)};
  }
  if (Canvas* c = canvas()) return {RectIn(c->rect()), c->map()};
  // On no canvas the map is all zeros, which collapses the screen rectangle to nothing.
  return {RectIn(Rect{}), UiMap{glm::vec2(0.0f), glm::vec2(0.0f)}};
}

Rect RectTransform::localRect() const { return Place().local; }

UiMap RectTransform::worldMap() const {
  const Placement p = Place();
  if (gameObject().GetComponent<Canvas>() != nullptr) return p.map;
  const glm::vec2 pivotAt = RectMin(p.local) + RectSize(p.local) * pivot;
  return p.map.ScaledAbout(pivotAt, glm::vec2(transform().localScale()));
}

Rect RectTransform::worldRect() const {
  const Placement p = Place();
  return worldMap().Apply(p.local);
}

glm::vec2 RectTransform::position() const {
  const Placement p = Place();
  // The element scales about its pivot, so its own scale cannot move this point and the parent's
  // map is enough.
  return p.map.Apply(RectMin(p.local) + RectSize(p.local) * pivot);
}

void RectTransform::SetPosition(glm::vec2 screenPixels) {
  const Placement p = Place();
  const glm::vec2 current = RectMin(p.local) + RectSize(p.local) * pivot;
  // The pivot moves one for one with anchoredPosition, so the difference in canvas units is the
  // whole correction.
  anchoredPosition += p.map.Inverse(screenPixels) - current;
}

RectTransform& EnsureRectTransform(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

}  // namespace engine::ui
