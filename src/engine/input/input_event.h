#pragma once
// InputEvent: one call of an Input's event sinks, as a value. A recording keeps these with their frame
// numbers; delivering the same events in the same frames rebuilds the same Input, flag for flag.
//
// Only the calls a source makes are events: what an Input does inside a sink (the releases of a
// focus loss, a stick's direction buttons) follows from the event again when it is delivered.

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

#include "engine/input/input.h"

namespace engine {

struct InputEvent {
  enum class Kind : std::uint8_t {
    KeyDown = 1,
    KeyUp,
    PointerDown,   // code: mouse button; device: mouse or touch; at: pixels
    PointerUp,
    PointerMove,   // at: pixels
    Wheel,         // at: notches
    Text,          // text: UTF-8
    PadDown,       // code: PadButton
    PadUp,
    PadAxis,       // code: PadAxis; at.x: the value
    FocusLost,
    FocusGained,
    EnteringBackground,
    Quit,
    Resize,        // at: drawable pixels
    Last = Resize  // not an event: the highest kind
  };

  Kind kind = Kind::Quit;
  int code = 0;
  PointerDevice device = PointerDevice::Mouse;
  glm::vec2 at{0.0F};
  std::string text;

  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// Calls the sink of `input` that the event stands for.
void Deliver(const InputEvent& event, Input& input);

}  // namespace engine
