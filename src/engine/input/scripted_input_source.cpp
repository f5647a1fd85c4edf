#include "engine/input/scripted_input_source.h"

#include <utility>

namespace engine {

void ScriptedInputSource::PressKey(Key key) {
  events_.emplace_back(KeyEvent{key, true});
}
void ScriptedInputSource::ReleaseKey(Key key) {
  events_.emplace_back(KeyEvent{key, false});
}

void ScriptedInputSource::TapKey(Key key) {
  PressKey(key);
  ReleaseKey(key);
}

void ScriptedInputSource::MovePointer(glm::vec2 pixels) {
  events_.emplace_back(MoveEvent{pixels});
}

void ScriptedInputSource::PressPointer(glm::vec2 pixels, PointerDevice device) {
  MovePointer(pixels);
  events_.emplace_back(PointerEvent{device, 0, true});
}

void ScriptedInputSource::ReleasePointer(PointerDevice device) {
  events_.emplace_back(PointerEvent{device, 0, false});
}

void ScriptedInputSource::PressMouseButton(int button, glm::vec2 pixels) {
  MovePointer(pixels);
  events_.emplace_back(PointerEvent{PointerDevice::Mouse, button, true});
}

void ScriptedInputSource::ReleaseMouseButton(int button) {
  events_.emplace_back(PointerEvent{PointerDevice::Mouse, button, false});
}

void ScriptedInputSource::TypeText(std::string utf8) {
  events_.emplace_back(TextEvent{std::move(utf8)});
}
void ScriptedInputSource::LoseFocus() {
  events_.emplace_back(Signal::FocusLost);
}
void ScriptedInputSource::GainFocus() {
  events_.emplace_back(Signal::FocusGained);
}
void ScriptedInputSource::RequestQuit() {
  events_.emplace_back(Signal::Quit);
}
void ScriptedInputSource::Resize(glm::ivec2 drawablePixels) {
  events_.emplace_back(ResizeEvent{drawablePixels});
}

void ScriptedInputSource::TurnWheel(glm::vec2 notches) { events_.emplace_back(WheelEvent{notches}); }

void ScriptedInputSource::Pump(Input& input) {
  // Taken out first so that the queue can be refilled while the input is being delivered.
  std::vector<Event> events = std::exchange(events_, {});
  glm::vec2 pointer = input.mousePosition();
  for (const Event& event : events) {
    if (const auto* key = std::get_if<KeyEvent>(&event)) {
      key->down ? input.OnKeyDown(key->key) : input.OnKeyUp(key->key);
    } else if (const auto* press = std::get_if<PointerEvent>(&event)) {
      press->down ? input.OnPointerDown(press->device, press->button, pointer)
                  : input.OnPointerUp(press->device, press->button, pointer);
    } else if (const auto* move = std::get_if<MoveEvent>(&event)) {
      pointer = move->pixels;
      input.OnPointerMove(pointer);
    } else if (const auto* wheel = std::get_if<WheelEvent>(&event)) {
      input.OnMouseWheel(wheel->notches);
    } else if (const auto* text = std::get_if<TextEvent>(&event)) {
      input.OnTextInput(text->utf8);
    } else if (const auto* resize = std::get_if<ResizeEvent>(&event)) {
      input.OnWindowResized(resize->pixels);
    } else {
      switch (std::get<Signal>(event)) {
        case Signal::FocusLost:
          input.OnFocusLost();
          break;
        case Signal::FocusGained:
          input.OnFocusGained();
          break;
        case Signal::Quit:
          input.OnQuitRequested();
          break;
      }
    }
  }
}

}  // namespace engine
