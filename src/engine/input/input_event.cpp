/*
 * Turns a recorded event back into the one sink call it stands for. The receiving Input then
 * derives the follow-on releases and stick buttons itself. Only the fields used by the event's
 * kind are read, and a value outside the enum does nothing.
 */
#include "engine/input/input_event.h"

#include <cmath>

namespace engine {

void Deliver(const InputEvent& e, Input& input) {
  using K = InputEvent::Kind;
  switch (e.kind) {
    case K::KeyDown:
      // Codes are cast unchecked; ReadEvent has already range checked those that come from a file.
      input.OnKeyDown(static_cast<Key>(e.code));
      break;
    case K::KeyUp:
      input.OnKeyUp(static_cast<Key>(e.code));
      break;
    case K::PointerDown:
      input.OnPointerDown(e.device, e.code, e.at);
      break;
    case K::PointerUp:
      input.OnPointerUp(e.device, e.code, e.at);
      break;
    case K::PointerMove:
      input.OnPointerMove(e.at);
      break;
    case K::Wheel:
      input.OnMouseWheel(e.at);
      break;
    case K::Text:
      input.OnTextInput(e.text);
      break;
    case K::PadDown:
      input.OnPadButton(static_cast<PadButton>(e.code), true);
      break;
    case K::PadUp:
      input.OnPadButton(static_cast<PadButton>(e.code), false);
      break;
    case K::PadAxis:
      input.OnPadAxis(static_cast<PadAxis>(e.code), e.at.x);
      break;
    case K::FocusLost:
      input.OnFocusLost();
      break;
    case K::FocusGained:
      input.OnFocusGained();
      break;
    case K::EnteringBackground:
      input.OnEnteringBackground();
      break;
    case K::Quit:
      input.OnQuitRequested();
      break;
    case K::Resize:
      // Rounds because the event carries the whole pixel sizes as floats.
      input.OnWindowResized({static_cast<int>(std::lround(e.at.x)), static_cast<int>(std::lround(e.at.y))});
      break;
  }
}

}  // namespace engine
