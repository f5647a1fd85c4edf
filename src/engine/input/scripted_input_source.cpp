/*
 * Turns scripted calls into a list of InputEvents and plays that list into an Input when Pump
 * runs. The public calls go through Queue, and those with a device or text to add fill it in on
 * the event just appended. Presses and releases are queued without a usable position; Pump works
 * it out by following the pointer through the batch, so the order of calls decides where a click
 * lands.
 */
#include "engine/input/scripted_input_source.h"

#include <utility>

namespace engine {

using Kind = InputEvent::Kind;

void ScriptedInputSource::Queue(Kind kind, int code, glm::vec2 at) {
  InputEvent e;
  e.kind = kind;
  e.code = code;
  e.at = at;
  events_.push_back(std::move(e));
}

void ScriptedInputSource::PressKey(Key key) { Queue(Kind::KeyDown, static_cast<int>(key)); }
void ScriptedInputSource::ReleaseKey(Key key) { Queue(Kind::KeyUp, static_cast<int>(key)); }

void ScriptedInputSource::TapKey(Key key) {
  PressKey(key);
  ReleaseKey(key);
}

void ScriptedInputSource::MovePointer(glm::vec2 pixels) { Queue(Kind::PointerMove, 0, pixels); }

// The move has to be queued before the press, which takes its position from the latest move ahead
// of it.
void ScriptedInputSource::PressPointer(glm::vec2 pixels, PointerDevice device) {
  MovePointer(pixels);
  Queue(Kind::PointerDown);
  events_.back().device = device;
}

void ScriptedInputSource::ReleasePointer(PointerDevice device) {
  Queue(Kind::PointerUp);
  events_.back().device = device;
}

void ScriptedInputSource::PressMouseButton(int button, glm::vec2 pixels) {
  MovePointer(pixels);
  Queue(Kind::PointerDown, button);
}

void ScriptedInputSource::ReleaseMouseButton(int button) { Queue(Kind::PointerUp, button); }

void ScriptedInputSource::TypeText(std::string utf8) {
  Queue(Kind::Text);
  events_.back().text = std::move(utf8);
}
void ScriptedInputSource::PressPadButton(PadButton button) { Queue(Kind::PadDown, static_cast<int>(button)); }
void ScriptedInputSource::ReleasePadButton(PadButton button) { Queue(Kind::PadUp, static_cast<int>(button)); }
void ScriptedInputSource::MovePadAxis(PadAxis axis, float value) {
  // The axis value travels in the x of the event's position; y is unused and stays 0.
  Queue(Kind::PadAxis, static_cast<int>(axis), {value, 0.0F});
}
void ScriptedInputSource::LoseFocus() { Queue(Kind::FocusLost); }
void ScriptedInputSource::GainFocus() { Queue(Kind::FocusGained); }
void ScriptedInputSource::EnterBackground() { Queue(Kind::EnteringBackground); }
void ScriptedInputSource::RequestQuit() { Queue(Kind::Quit); }
void ScriptedInputSource::Resize(glm::ivec2 drawablePixels) { Queue(Kind::Resize, 0, glm::vec2(drawablePixels)); }
void ScriptedInputSource::TurnWheel(glm::vec2 notches) { Queue(Kind::Wheel, 0, notches); }

void ScriptedInputSource::Pump(Input& input) {
  // Taken out first so that the queue can be refilled while the input is being delivered; the two
  // lists trade places and keep their room, so a bot pressing every frame takes nothing from the heap.
  delivering_.swap(events_);
  events_.clear();
  // Starts from the pointer's present place, so a release with no move before it in the batch
  // lands there. With move (10, 20), press, move (30, 20), release, the press gets (10, 20) and
  // the release (30, 20).
  glm::vec2 pointer = input.mousePosition();
  for (InputEvent& event : delivering_) {
    if (event.kind == Kind::PointerMove) pointer = event.at;
    if (event.kind == Kind::PointerDown || event.kind == Kind::PointerUp) event.at = pointer;
    Deliver(event, input);
  }
  delivering_.clear();
}

}  // namespace engine
