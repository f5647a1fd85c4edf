/*
 * Moves a content element inside its view and keeps it within bounds. Dragging sets the position
 * from where the drag began, while LateUpdate measures the speed; once the drag ends, LateUpdate
 * coasts on that speed or springs back from an edge. BoundsOffset is the shared measure: the
 * correction that would bring the content back inside after a trial move. Position changes go
 * through SetContentPosition, which tells the listeners.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine::ui {

// Moves current towards target by one step and updates velocity in place, so the caller must keep
// that velocity between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) and stays between 0 and 1 for any step forward in time, so a long frame
  // cannot make the spring blow up.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  if ((target - current > 0.0f) == (out > target)) {  // no overshoot
    out = target;
    velocity = deltaTime > 0 ? (out - target) / deltaTime : 0.0f;
  }
  return out;
}

namespace {
// How far an elastic edge gives when pulled `overStretch` beyond it in a view of `viewSize`.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // The give grows ever more slowly and stays below the view's size: a pull of 100 in a view of
  // 1000 gives 1000 * (1 - 1 / 1.055), about 52.
  return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::View() const {
  if (viewport) return viewport.get();
  return gameObject().GetComponent<RectTransform>();
}

float ScrollRect::UnitsPerPixel() const {
  const RectTransform* v = View();
  if (v == nullptr) return 1.0f;
  const float s = v->worldMap().scale.y;
  // At half a pixel per unit this is 2. A view scaled to nothing gives 0, so a drag there moves
  // nothing.
  return s > 0 ? 1.0f / s : 0.0f;
}

glm::vec2 ScrollRect::BoundsOffset(glm::vec2 delta) const {
  const RectTransform* c = content.get();
  const RectTransform* v = View();
  if (c == nullptr || v == nullptr) return glm::vec2(0.0f);
  // Both rectangles in the viewport's local units: the content is its child.
  const Rect view = {0, 0, v->size().x, v->size().y};
  // Only this copy of the rectangle is shifted by delta; the content stays where it is.
  Rect r = c->RectIn(view);
  r.x += delta.x;
  r.y += delta.y;
  glm::vec2 offset(0.0f);
  if (horizontal) {
    if (r.width <= view.width) offset.x = view.x - r.x;
    else if (r.x > view.x) offset.x = view.x - r.x;
    else if (r.Right() < view.Right()) offset.x = view.Right() - r.Right();
  }
  if (vertical) {
    // Content that fits is held to the top. Otherwise only a gap at an edge needs closing: in a
    // view 1000 high, a top sunk to 950 gives +50, and a bottom raised to 30 gives -30.
    if (r.height <= view.height) offset.y = view.Top() - r.Top();
    else if (r.Top() < view.Top()) offset.y = view.Top() - r.Top();
    else if (r.y > view.y) offset.y = view.y - r.y;
  }
  return offset;
}

glm::vec2 ScrollRect::scrollOffset() const {
  const RectTransform* c = content.get();
  const RectTransform* v = View();
  if (c == nullptr || v == nullptr) return glm::vec2(0.0f);
  const Rect view = {0, 0, v->size().x, v->size().y};
  const Rect r = c->RectIn(view);
  // Not clamped: while the content is pulled past its start the value is negative.
  return {view.x - r.x, r.Top() - view.Top()};
}

float ScrollRect::verticalNormalizedPosition() const {
  const RectTransform* c = content.get();
  const RectTransform* v = View();
  if (c == nullptr || v == nullptr) return 0.0f;
  const float range = c->RectIn({0, 0, v->size().x, v->size().y}).height - v->size().y;
  if (range <= 0) return 0.0f;
  // Content of 2132 in a view of 1000 has a range of 1132, so an offset of 283 gives 0.75.
  return std::clamp(1.0f - scrollOffset().y / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
  RectTransform* c = content.get();
  const RectTransform* v = View();
  if (c == nullptr || v == nullptr) return;
  const float range = std::max(0.0f, c->RectIn({0, 0, v->size().x, v->size().y}).height - v->size().y);
  const float wanted = (1.0f - std::clamp(t, 0.0f, 1.0f)) * range;
  // Raising the content by one unit adds one to the scroll offset, so the difference can be added
  // to the position directly.
  SetContentPosition(c->anchoredPosition + glm::vec2(0.0f, wanted - scrollOffset().y));
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::SetContentPosition(glm::vec2 p) {
  RectTransform* c = content.get();
  if (c == nullptr) return;
  if (!horizontal) p.x = c->anchoredPosition.x;
  if (!vertical) p.y = c->anchoredPosition.y;
  // LateUpdate calls this in frames at rest too; without this check the listeners would run each
  // time.
  if (p == c->anchoredPosition) return;
  c->anchoredPosition = p;
  onValueChanged.Invoke(p);
}

void ScrollRect::OnPointerDown(const PointerEventData&) { velocity_ = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  if (!content) return;
  dragging_ = true;
  velocity_ = glm::vec2(0.0f);
  // Start points are kept so that OnDrag works from the total movement, and rounding does not
  // build up from event to event.
  pointerStart_ = e.position * UnitsPerPixel();
  contentStart_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  if (!dragging_ || !content) return;
  const glm::vec2 pointer = e.position * UnitsPerPixel();
  glm::vec2 position = contentStart_ + (pointer - pointerStart_);
  // Past an edge the content follows ever less far.
  const glm::vec2 offset = BoundsOffset(position - content->anchoredPosition);
  const RectTransform* v = View();
  const glm::vec2 viewSize = v != nullptr ? v->size() : glm::vec2(0.0f);
  // First brings the content back to the edge, then lets it out again by the rubber amount: 100
  // past the edge of a view of 1000 shows as about 52.
  position += offset;
  if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
  if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
  SetContentPosition(position);
}

// The velocity is left as measured, for LateUpdate to coast on.
void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& e) {
  // A drag sets the position from its own start, so its next event would undo a wheel step.
  if (!content || dragging_) return;
  // A notch away from the user shows what lies above (or to the left): the content moves down (right).
  glm::vec2 delta(0.0f);
  if (vertical) delta.y = -e.scrollDelta.y * wheelStep;
  // A notch to the right shows what lies to the right; a view that only scrolls sideways takes the
  // ordinary wheel too, away from the user towards its start.
  if (horizontal) delta.x = (vertical ? -e.scrollDelta.x : e.scrollDelta.y - e.scrollDelta.x) * wheelStep;
  if (delta == glm::vec2(0.0f)) return;
  velocity_ = glm::vec2(0.0f);
  // At a scroll offset of 100, a notch up gives -180 and a correction of +80, so the content stops
  // exactly at its top.
  SetContentPosition(content->anchoredPosition + delta + BoundsOffset(delta));
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (c == nullptr) return;
  const float dt = Time::unscaledDeltaTime();
  // A frame without time has no speed to measure, and dt is a divisor below.
  if (dt <= 0) return;
  glm::vec2 position = c->anchoredPosition;
  if (!dragging_) {
    const glm::vec2 offset = BoundsOffset(glm::vec2(0.0f));
    for (int axis = 0; axis < 2; ++axis) {
      if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
      // The spring goes before coasting on each axis and starts from the current velocity, so a
      // fling runs a little past the edge before it returns.
      if (offset[axis] != 0.0f) {
        float v = velocity_[axis];
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], v, elasticity, dt);
        // Within half a unit it lands on the edge; otherwise the spring would creep on and keep
        // raising change events.
        if (std::abs(position[axis] - (c->anchoredPosition[axis] + offset[axis])) < 0.5f) {
          position[axis] = c->anchoredPosition[axis] + offset[axis];
          v = 0.0f;
        }
        velocity_[axis] = v;
      } else if (inertia) {
        // The power of dt makes the slowdown independent of the frame rate: 1000 units per second
        // falls to 135 after one second at the default rate.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    SetContentPosition(position);
  } else if (inertia && hasPrevious_) {
    const glm::vec2 now = (position - previousPosition_) / dt;
    // Blends in a sixth of the new speed at 60 frames per second, and all of it from 0.1 seconds
    // up. This smooths uneven movement, and a finger held still before letting go bleeds the speed
    // away.
    velocity_ = glm::mix(velocity_, now, std::min(dt * 10.0f, 1.0f));
  }
  // Read back from the content, so a locked axis or a listener's change is not measured as speed
  // in the next frame.
  previousPosition_ = c->anchoredPosition;
  hasPrevious_ = true;
}

}  // namespace engine::ui
