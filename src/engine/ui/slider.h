#pragma once
// Slider: a value between a minimum and a maximum, shown as a fill and a knob, set by dragging or
// tapping along it while interactable (display-only bars: SetInteractable(false) and a plain look).
//
//   ui::Slider& xp = ui::MakeSlider(panel, "SliderXP");
//   xp.SetMaxValue(MaxXP);  xp.SetValue(XP);
//   xp.onValueChanged.AddListener([](float v) { ... });
//
// The value is always held within [min, max] (rounded with wholeNumbers); changing the range re-holds
// it. onValueChanged runs only when the value really changes. The fill is the `fillRect` element
// stretched from the left to the value; the knob `handleRect` sits at the value; both are placed
// inside the `fillArea` element (the slider's own rectangle when unset).

#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Slider : public Selectable, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  Ref<RectTransform> fillArea;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  [[nodiscard]] float minValue() const { return min_; }
  [[nodiscard]] float maxValue() const { return max_; }
  [[nodiscard]] float value() const { return value_; }
  [[nodiscard]] float normalizedValue() const;
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * t); }

  void Awake() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData&) override {}

  // Places the fill and the knob for the current value (done whenever the value changes).
  void UpdateVisuals();

 private:
  void Set(float v, bool notify);
  void SetFromPointer(glm::vec2 pixels);
  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace engine::ui
