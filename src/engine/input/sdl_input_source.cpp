/*
 * Drains SDL's event queue and turns the events it knows into calls on the engine's Input. Pump
 * first brings SDL's text input in line with what the game wants, then passes each polled event to
 * Handle. Mouse positions arrive in window points and touches as fractions of the window, both
 * with y down, so they are converted to drawable pixels with y up using the stored geometry.
 * AttachWindow or SetWindowGeometry supplies that geometry, and a size change refreshes it. One
 * finger at a time acts as the pointer.
 */
#include "engine/input/sdl_input_source.h"

#include <SDL.h>

#include <glm/common.hpp>

namespace engine {

// Scales points to pixels, then flips y. In an 800x600 window with 1600x1200 pixels, (100, 50)
// becomes (200, 1200 - 100) = (200, 1100). Raising the window size to at least 1 avoids a division
// by zero.
glm::vec2 WindowPointToPixels(glm::vec2 point, glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
  const glm::vec2 window = glm::max(glm::vec2(windowPoints), glm::vec2(1.0F));
  const glm::vec2 scale = glm::vec2(drawablePixels) / window;
  return {point.x * scale.x, static_cast<float>(drawablePixels.y) - point.y * scale.y};
}

// Needs no window size, since touches are already fractions: (0.25, 0.25) on 1600x1200 pixels
// gives (400, 900).
glm::vec2 TouchToPixels(glm::vec2 normalised, glm::ivec2 drawablePixels) {
  return {normalised.x * static_cast<float>(drawablePixels.x),
          (1.0F - normalised.y) * static_cast<float>(drawablePixels.y)};
}

// The three ranges are mapped by offset, so Key must keep its letters, digits and F1 to F12
// consecutive and in SDL's order: SDLK_c is 2 past SDLK_a and gives the key 2 past Key::A. Keys
// without a counterpart give nullopt, which Handle ignores.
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

// SDL counts middle before right while the engine has right as 1 and middle as 2, so subtracting
// one would swap them. Other buttons give -1, and Handle drops them.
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

void SdlInputSource::AttachWindow(SDL_Window* window) {
  window_ = window;
  ReadWindowGeometry();
}

// With a window attached, the next size change overwrites these values with the window's own.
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
  // Compared with SDL's own state, so that start or stop is called only when the two differ.
  if (input.textInputWanted() != (SDL_IsTextInputActive() == SDL_TRUE)) {
    input.textInputWanted() ? SDL_StartTextInput() : SDL_StopTextInput();
  }
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // The listener sees each event before the game does, including those Handle ignores.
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
            // Taken before windowPoints_ is overwritten, or the old ratio would be lost. With
            // 800x600 points and 1600x1200 pixels the ratio is 2, so a resize to 1000x700 points
            // gives 2000x1400 pixels.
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
      input.OnFocusLost();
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
    case SDL_MOUSEMOTION:
      // SDL can make mouse events out of touches; the finger cases below already handle those, and
      // taking both would report one touch twice.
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
      // A flipped wheel reports opposite signs, so a y of -1 is turned back into 1.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0F : 1.0F;
      input.OnMouseWheel({flip * static_cast<float>(event.wheel.x), flip * static_cast<float>(event.wheel.y)});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The reverse of the mouse check: touches SDL makes from the mouse are dropped.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const glm::vec2 at = TouchToPixels({event.tfinger.x, event.tfinger.y}, drawablePixels_);
      const std::int64_t finger = event.tfinger.fingerId;
      if (event.type == SDL_FINGERDOWN) {
        if (primaryFinger_) break;  // a second finger does not move the primary pointer
        primaryFinger_ = finger;
        input.OnPointerDown(PointerDevice::Touch, 0, at);
      } else if (primaryFinger_ == finger) {
        // Only the finger that went down first gets here. If finger 7 is down and 9 joins, 9's
        // moves and lift are ignored, and 9 does not take over when 7 lifts; it must go down
        // again.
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
