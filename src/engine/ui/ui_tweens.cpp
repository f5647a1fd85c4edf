#include "engine/ui/ui_tweens.h"

namespace engine::ui::tween {
namespace {

// Each axis tween reads its start when it starts (its first step), so the other axis stays free for
// other tweens.
TweenHandle Axes(RectTransform& element, glm::vec2 to, float duration, bool x, bool y) {
  // The tween dies with the element, so the pointer never dangles when called.
  return element.engine().Service<Tweens>().Custom(
      element, duration,
      FromStart(
          &element, [](RectTransform* e) { return e->anchoredPosition; },
          [to, x, y](RectTransform* e, glm::vec2 start, float t) {
            if (x) e->anchoredPosition.x = TweenLerp(start.x, to.x, t);
            if (y) e->anchoredPosition.y = TweenLerp(start.y, to.y, t);
          }));
}

}  // namespace

TweenHandle AnchorPos(RectTransform& element, glm::vec2 to, float duration) { return Axes(element, to, duration, true, true); }
TweenHandle AnchorPosX(RectTransform& element, float to, float duration) {
  return Axes(element, {to, 0.0f}, duration, true, false);
}
TweenHandle AnchorPosY(RectTransform& element, float to, float duration) {
  return Axes(element, {0.0f, to}, duration, false, true);
}

TweenHandle Alpha(Graphic& graphic, float to, float duration) {
  return graphic.engine().Service<Tweens>().Custom(
      graphic, duration,
      FromStart(
          &graphic, [](Graphic* g) { return g->color.a; },
          [to](Graphic* g, float start, float t) { g->color.a = TweenLerp(start, to, t); }));
}

}  // namespace engine::ui::tween
