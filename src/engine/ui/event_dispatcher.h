#pragma once
// EventDispatcher: turns the primary pointer, one state per frame, into pointer events on UI elements
// (see pointer_events.h for the events and their order). It knows nothing of drawing: a hit test
// function tells it which object is under a point.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

// The primary pointer as one frame saw it.
struct PointerState {
  glm::vec2 position{0.0f};  // pixels, y up
  bool wentDown = false;     // pressed this frame
  bool wentUp = false;       // released this frame
  bool held = false;         // down after this frame's events
  bool touch = false;        // a finger: no hovering, so nothing is under it while it is up
  glm::vec2 scroll{0.0f};    // wheel notches this frame
};

class EventDispatcher {
 public:
  using HitTest = std::function<GameObject*(glm::vec2 pixels)>;

  // Made with room for the pointer's chain of objects down a deep screen, so that the mouse coming to
  // rest on a screen for the first time takes nothing from the heap.
  EventDispatcher();

  // Pixels the pointer must move from where it went down before a drag begins.
  float dragThreshold = 10.0f;

  void Process(const PointerState& pointer, const HitTest& hitTest);

  // The object under the pointer as of the last Process (a raycast target), or null.
  [[nodiscard]] GameObject* hovered() const { return hovered_.get(); }
  [[nodiscard]] GameObject* pressed() const { return press_.get(); }
  [[nodiscard]] GameObject* dragged() const { return dragging_ ? drag_.get() : nullptr; }
  // The object that last received a pointer down this frame (for focus changes), or null.
  [[nodiscard]] GameObject* pressedThisFrame() const { return pressedThisFrame_; }
  [[nodiscard]] bool pressBeganThisFrame() const { return pressBegan_; }

  // Ends a press and drag without click (the pointer went away: focus lost, scene change).
  void Cancel(const PointerState& pointer);

 private:
  void UpdateHover(GameObject* hit, PointerEventData& e);
  void Press(GameObject* hit, PointerEventData& e);
  void Release(GameObject* hit, PointerEventData& e);
  void Move(PointerEventData& e);
  PointerEventData MakeEvent(const PointerState& pointer, GameObject* hit) const;

  std::vector<Ref<GameObject>> entered_;  // objects that got enter and no leave yet, leaf first
  // UpdateHover's working lists, kept for their room.
  std::vector<GameObject*> chain_;
  std::vector<Ref<GameObject>> kept_;
  std::vector<Ref<GameObject>> now_;
  Ref<GameObject> hovered_;
  Ref<GameObject> press_, pressRaycast_, drag_, click_;
  glm::vec2 pressPosition_{0.0f};
  glm::vec2 lastPosition_{0.0f};
  bool pressing_ = false;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  GameObject* pressedThisFrame_ = nullptr;
  bool pressBegan_ = false;
};

}  // namespace engine::ui
