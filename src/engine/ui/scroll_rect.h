#pragma once
// ScrollRect: a viewport that shows part of a larger content element and scrolls it by dragging,
// with momentum after the finger lets go and an elastic edge that springs back.
//
// The content is a child of the viewport (which clips it with a RectMask), anchored at the top for
// vertical lists. Scrolling moves the content's anchoredPosition; everything runs on unscaled time, so
// lists scroll normally while the game is slowed down. Buttons inside stay tappable: a drag that
// starts on one scrolls the list and the button lets go without a click. On a desktop the mouse drags
// the same way, and each notch of the wheel over the view moves the content `wheelStep` units, clamped
// to the content (no elastic overshoot, no momentum).

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/core/behaviour.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class ScrollRect : public Behaviour,
                   public PointerDownHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // the object's own rectangle when unset
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second of coasting
  float elasticity = 0.1f;          // seconds the elastic edge takes to spring back
  float wheelStep = 180.0f;         // canvas units per wheel notch
  UiEvent<glm::vec2> onValueChanged;  // content position changed (canvas units)

  [[nodiscard]] glm::vec2 velocity() const { return velocity_; }
  [[nodiscard]] bool dragging() const { return dragging_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }

  // 1 at the top of the content, 0 at the bottom (vertical); 0 when it all fits.
  [[nodiscard]] float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float t);
  // How far the content is scrolled from its start (top for vertical, left for horizontal), canvas units.
  [[nodiscard]] glm::vec2 scrollOffset() const;

  void OnPointerDown(const PointerEventData& event) override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;
  void OnScroll(const PointerEventData& event) override;
  void LateUpdate() override;

 private:
  [[nodiscard]] RectTransform* View() const;
  // How far the content must move to sit inside the bounds (0 when it does).
  [[nodiscard]] glm::vec2 BoundsOffset(glm::vec2 delta) const;
  void SetContentPosition(glm::vec2 position);
  [[nodiscard]] float UnitsPerPixel() const;

  glm::vec2 velocity_{0.0f};
  glm::vec2 pointerStart_{0.0f};  // canvas units
  glm::vec2 contentStart_{0.0f};
  glm::vec2 previousPosition_{0.0f};
  bool dragging_ = false;
  bool hasPrevious_ = false;
};

// Unity-compatible critically damped spring towards `target` (what the elastic edge uses).
[[nodiscard]] float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace engine::ui
