#pragma once
// A window: SDL2 with an OpenGL ES 3.0 context, portrait 540x960 by default, resizable,
// high-DPI aware, vsync plus a frame cap, full-screen toggle.
//
// The window never polls SDL events: the input layer pumps them and reports resizes (OnResized) and
// quit/focus itself. DrawableSize() asks SDL every call, so a missed resize still renders right.
// One window per process (it owns SDL's video subsystem while it lives).

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine::render {

struct WindowOptions {
  std::string title;  // the game names its window
  int width = 540;  // in screen points; the drawable may have more pixels on high-DPI displays
  int height = 960;
  bool resizable = true;
  bool fullScreen = false;  // desktop full screen
  bool vsync = true;
  double maxFramesPerSecond = 60.0;  // Swap waits out the rest of each frame; 0 for no cap
  bool hidden = false;               // for tests that need a context but no visible window
};

class Window {
 public:
  // Opens the window and makes its context current. Null, with a one-line message in `error` (say,
  // "no display: ..."), when there is no display or no OpenGL ES 3.0; nothing is left initialised then.
  [[nodiscard]] static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Presents the frame, then sleeps as long as the frame cap asks.
  void Swap();

  [[nodiscard]] glm::ivec2 DrawableSize() const;  // pixels: what the renderer draws into
  [[nodiscard]] glm::ivec2 Size() const;          // screen points: what window events report
  // Input layer entry point for SDL_WINDOWEVENT_SIZE_CHANGED; a no-op apart from remembering the size,
  // since DrawableSize() is always current. Resized() is true once until the next Swap.
  void OnResized(int width, int height);
  [[nodiscard]] bool Resized() const { return resized_; }

  void SetFullScreen(bool on);
  void ToggleFullScreen() { SetFullScreen(!fullScreen_); }
  [[nodiscard]] bool IsFullScreen() const { return fullScreen_; }

  // Vsync is best effort: false when the driver refuses (the frame cap still holds).
  bool SetVsync(bool on);
  void SetMaxFramesPerSecond(double fps) { maxFps_ = fps; }
  [[nodiscard]] double MaxFramesPerSecond() const { return maxFps_; }

  [[nodiscard]] SDL_Window* Handle() const { return window_; }  // for the input layer (text input, ids)
  [[nodiscard]] std::uint32_t Id() const;                       // SDL window id in events

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullScreen_ = false;
  bool resized_ = false;
  glm::ivec2 lastSize_{0};
  glm::ivec2 windowedSize_{0};  // to come back to from full screen
  double maxFps_ = 60.0;
  unsigned long long lastSwap_ = 0;  // SDL performance counter
};

}  // namespace engine::render
