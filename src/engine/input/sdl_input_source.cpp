#include "engine/input/sdl_input_source.h"

#include <SDL.h>

#include <glm/common.hpp>
#include <string>

#include "engine/core/log.h"

namespace engine {

glm::vec2 WindowPointToPixels(glm::vec2 point, glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
  const glm::vec2 window = glm::max(glm::vec2(windowPoints), glm::vec2(1.0F));
  const glm::vec2 scale = glm::vec2(drawablePixels) / window;
  return {point.x * scale.x, static_cast<float>(drawablePixels.y) - point.y * scale.y};
}

glm::vec2 TouchToPixels(glm::vec2 normalised, glm::ivec2 drawablePixels) {
  return {normalised.x * static_cast<float>(drawablePixels.x),
          (1.0F - normalised.y) * static_cast<float>(drawablePixels.y)};
}

std::optional<Key> KeyFromSdlKeycode(std::int32_t keycode) {
  if (keycode >= SDLK_a && keycode <= SDLK_z)
    return static_cast<Key>(KeyIndex(Key::A) + static_cast<std::size_t>(keycode - SDLK_a));
  if (keycode >= SDLK_0 && keycode <= SDLK_9)
    return static_cast<Key>(KeyIndex(Key::Digit0) + static_cast<std::size_t>(keycode - SDLK_0));
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
    return static_cast<Key>(KeyIndex(Key::F1) + static_cast<std::size_t>(keycode - SDLK_F1));
  switch (keycode) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    case SDLK_AC_BACK:
      return Key::Back;
    default:
      return std::nullopt;
  }
}

namespace {

int EngineMouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

std::optional<PadButton> PadButtonFromSdl(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DPadRight;
    default:
      return std::nullopt;
  }
}

SdlInputSource::~SdlInputSource() {
  for (const auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputSource::AttachWindow(SDL_Window* window) {
  window_ = window;
  ReadWindowGeometry();
  if (window != nullptr && !controllersStarted_) {
    // Without controllers the game is whole: a failure here is a line in the log, not an end.
    controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersStarted_) Log::Warning(std::string("no game controllers: ") + SDL_GetError());
  }
}

void SdlInputSource::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const std::int32_t id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (const auto& entry : controllers_)
    if (entry.first == id) return;  // SDL reports a controller already open at start-up once more
  if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) controllers_.emplace_back(id, controller);
}

void SdlInputSource::CloseController(std::int32_t instanceId) {
  for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
    if (it->first != instanceId) continue;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    return;
  }
}

void SdlInputSource::SetWindowGeometry(glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
  windowPoints_ = windowPoints;
  drawablePixels_ = drawablePixels;
}

void SdlInputSource::ReadWindowGeometry() {
  if (window_ == nullptr) return;
  SDL_GetWindowSize(window_, &windowPoints_.x, &windowPoints_.y);
  SDL_GetWindowSizeInPixels(window_, &drawablePixels_.x, &drawablePixels_.y);
}

void SdlInputSource::Pump(Input& input) {
  if (input.textInputWanted() != (SDL_IsTextInputActive() == SDL_TRUE)) {
    input.textInputWanted() ? SDL_StartTextInput() : SDL_StopTextInput();
  }
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (listener_) listener_(event);
    Handle(event, input);
  }
}

void SdlInputSource::Handle(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_QUIT:
      input.OnQuitRequested();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (window_ != nullptr) {
            ReadWindowGeometry();
          } else {  // no window to ask: keep the pixels-per-point ratio we were given
            const glm::vec2 ratio =
                glm::vec2(drawablePixels_) / glm::max(glm::vec2(windowPoints_), glm::vec2(1.0F));
            windowPoints_ = {event.window.data1, event.window.data2};
            drawablePixels_ = glm::ivec2(glm::round(glm::vec2(windowPoints_) * ratio));
          }
          input.OnWindowResized(drawablePixels_);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          input.OnFocusLost();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          input.OnFocusGained();
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      input.OnEnteringBackground();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      input.OnFocusGained();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const std::optional<Key> key = KeyFromSdlKeycode(event.key.keysym.sym)) {
        event.type == SDL_KEYDOWN ? input.OnKeyDown(*key) : input.OnKeyUp(*key);
      }
      break;
    case SDL_TEXTINPUT:
      input.OnTextInput(event.text.text);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const std::optional<PadButton> button = PadButtonFromSdl(event.cbutton.button))
        input.OnPadButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const float value = static_cast<float>(event.caxis.value) / 32767.0F;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) input.OnPadAxis(PadAxis::LeftX, value);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) input.OnPadAxis(PadAxis::LeftY, -value);  // SDL's y is down
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) input.OnPadAxis(PadAxis::RightTrigger, value);
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      input.OnPointerMove(
          WindowPointToPixels({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                              windowPoints_, drawablePixels_));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const int button = EngineMouseButton(event.button.button);
      if (button < 0) break;
      const glm::vec2 at =
          WindowPointToPixels({static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                              windowPoints_, drawablePixels_);
      event.type == SDL_MOUSEBUTTONDOWN ? input.OnPointerDown(PointerDevice::Mouse, button, at)
                                        : input.OnPointerUp(PointerDevice::Mouse, button, at);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0F : 1.0F;
      input.OnMouseWheel({flip * static_cast<float>(event.wheel.x), flip * static_cast<float>(event.wheel.y)});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const glm::vec2 at = TouchToPixels({event.tfinger.x, event.tfinger.y}, drawablePixels_);
      const std::int64_t finger = event.tfinger.fingerId;
      if (event.type == SDL_FINGERDOWN) {
        if (primaryFinger_) break;  // a second finger does not move the primary pointer
        primaryFinger_ = finger;
        input.OnPointerDown(PointerDevice::Touch, 0, at);
      } else if (primaryFinger_ == finger) {
        if (event.type == SDL_FINGERMOTION) {
          input.OnPointerMove(at);
        } else {
          primaryFinger_.reset();
          input.OnPointerUp(PointerDevice::Touch, 0, at);
        }
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace engine
