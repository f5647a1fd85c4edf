#pragma once
// Pointer events on UI elements, and the handler interfaces a Behaviour implements to receive them.
//
//   class SlotDrag : public engine::Behaviour, public ui::BeginDragHandler, public ui::DragHandler,
//                    public ui::EndDragHandler {
//     void OnBeginDrag(const ui::PointerEventData& e) override { dragged = e.pointerPressRaycast; }
//     void OnDrag(const ui::PointerEventData& e) override { ... e.position ... }
//     void OnEndDrag(const ui::PointerEventData& e) override { ... }
//   };
//
// The element under the pointer is the topmost raycast target in draw order (a later canvas by
// sorting order, then later siblings, then children over their parents). Events go to handlers on
// that object or, if it has none of that kind, the nearest ancestor that has one; enter and leave go to
// every object from the hit one up that the pointer came into or left. Only enabled handlers on shown
// objects receive events, except leave: whoever got enter gets leave, even when it was hidden since
// (so a "pointer over the bar" flag always comes down).
//
// One press: enter (on touch: at the press) → down → drag begin once the pointer has moved beyond the
// drag threshold → drag on every frame it moves → up → click, if it was released over the pressed
// element and no drag began → drag end. With touch, leave follows the release; with a mouse, enter
// and leave follow the pointer. A turn of the mouse wheel sends scroll to the element under the pointer.

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
  glm::vec2 position{0.0f};       // pixels, origin bottom-left, y up
  glm::vec2 delta{0.0f};          // since the previous frame
  glm::vec2 pressPosition{0.0f};  // where the pointer went down
  GameObject* pointerCurrentRaycast = nullptr;  // the raycast target under the pointer now
  GameObject* pointerPressRaycast = nullptr;    // the raycast target hit when the pointer went down
  GameObject* pointerPress = nullptr;           // the object receiving down and up
  GameObject* pointerDrag = nullptr;            // the object receiving the drag events
  bool dragging = false;
  glm::vec2 scrollDelta{0.0f};  // wheel notches this frame (y positive: away from the user)
  // Valid only during the call: keep Refs, not these pointers.
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& event) = 0;
};
// The pointer left the element ("leave").
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& event) = 0;
};
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& event) = 0;
};
// The pointer moved while dragging ("move").
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEventData& event) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& event) = 0;
};
// The mouse wheel turned over the element (or a child of it that has no scroll handler).
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& event) = 0;
};

}  // namespace engine::ui
