/*
 * Keeps a number inside a range and mirrors it in the anchors of two rectangles. Value changes
 * funnel into Set, which holds the value in range, places the visuals and then notifies. Pointer
 * events arrive there through SetFromPointer, as a fraction of the track's width.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine::ui {

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A reversed one still works: min 10, max 0, value 5 gives
  // -5 / -10 = 0.5.
  if (max_ == min_) return 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
}
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  const float lo = std::min(min_, max_);
  const float hi = std::max(min_, max_);
  // std::clamp would pass NaN through, as comparisons with it are false.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != value_;
  value_ = v;
  // Runs even when the value is unchanged, because a new min or max moves the fraction. Listeners
  // come last, so they see the finished state.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::Awake() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin = {0.0f, 0.0f};
    fill->anchorMax = {t, 1.0f};
  }
  if (RectTransform* knob = handleRect.get()) {
    knob->anchorMin = {t, 0.0f};
    knob->anchorMax = {t, 1.0f};
  }
}

void Slider::SetFromPointer(glm::vec2 pixels) {
  const RectTransform* area = fillArea ? fillArea.get() : gameObject().GetComponent<RectTransform>();
  if (area == nullptr) return;
  const Rect r = area->worldRect();
  if (r.width <= 0) return;
  SetNormalizedValue(std::clamp((pixels.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (interactable()) SetFromPointer(event.position);
}
void Slider::OnBeginDrag(const PointerEventData& event) {
  if (interactable()) SetFromPointer(event.position);
}
void Slider::OnDrag(const PointerEventData& event) {
  if (interactable()) SetFromPointer(event.position);
}

}  // namespace engine::ui
