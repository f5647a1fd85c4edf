#pragma once
// ScriptedInputSource: input that a test or the autoplay bot writes, delivered frame by frame.
//
// Calls queue events; the next input phase (Input::Update with this source) delivers all of them, in
// the order they were queued, and empties the queue. So
//   script.PressKey(Key::A);  engine.Step();   // GetKeyDown(A) in this frame
//   engine.Step();                            // GetKey(A) still true, GetKeyDown(A) false
//   script.ReleaseKey(Key::A); engine.Step(); // GetKeyUp(A)
// Pointer positions are already in the engine's space: drawable pixels, origin bottom-left, y up.

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_event.h"

namespace engine {

class ScriptedInputSource : public InputSource {
 public:
  // With room for a frame of a bot's presses, so the first ones take nothing from the heap either.
  ScriptedInputSource() {
    events_.reserve(16);
    delivering_.reserve(16);
  }
  void PressKey(Key key);
  void ReleaseKey(Key key);
  // Press and release before the same frame: both went-down and went-up in it, not held after.
  void TapKey(Key key);

  void MovePointer(glm::vec2 pixels);
  void PressPointer(glm::vec2 pixels, PointerDevice device = PointerDevice::Mouse);
  void ReleasePointer(PointerDevice device = PointerDevice::Mouse);  // where the pointer last was
  void PressMouseButton(int button, glm::vec2 pixels);
  void ReleaseMouseButton(int button);
  // Turns the wheel by `notches` (y positive: away from the user) with the pointer where it is.
  void TurnWheel(glm::vec2 notches);

  void PressPadButton(PadButton button);
  void ReleasePadButton(PadButton button);
  void MovePadAxis(PadAxis axis, float value);

  void TypeText(std::string utf8);
  void LoseFocus();
  void GainFocus();
  void EnterBackground();  // the application is about to go to the background (it loses focus too)
  void RequestQuit();
  void Resize(glm::ivec2 drawablePixels);

  [[nodiscard]] bool empty() const { return events_.empty(); }  // nothing waiting for the next frame

  void Pump(Input& input) override;

 private:
  void Queue(InputEvent::Kind kind, int code = 0, glm::vec2 at = glm::vec2(0.0F));

  // Presses and releases take the pointer's place when they are delivered (PointerDown's `at` is
  // filled in then).
  std::vector<InputEvent> events_;
  std::vector<InputEvent> delivering_;  // the events of the Pump under way
};

}  // namespace engine
