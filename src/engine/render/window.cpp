#include "engine/render/window.h"

#include <SDL2/SDL.h>

#if defined(__GLIBC__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

#include "engine/core/log.h"

namespace engine::render {
namespace {

// SDL's messages can hold line feeds; the caller prints ours as one line.
std::string SdlError() {
  std::string e = SDL_GetError();
  for (char& c : e) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return e.empty() ? "unknown SDL error" : e;
}

#if defined(__GLIBC__)
// SDL unloads the GL driver with the last window and loads it again with the next. Keeping it loaded
// for the life of the process makes reopening cheap, and the driver's per-process state stays
// reachable: once unloaded, Mesa's leftovers read to leak checkers as anonymous leaks of ours.
void KeepGraphicsDriverLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        const char* name = info->dlpi_name;
        if (name == nullptr || name[0] == '\0') return 0;
        if (std::strstr(name, "_dri.so") != nullptr || std::strstr(name, "libEGL") != nullptr ||
            std::strstr(name, "libGLES") != nullptr || std::strstr(name, "libglapi") != nullptr ||
            std::strstr(name, "libgallium") != nullptr || std::strstr(name, "libGLX") != nullptr) {
          // Already loaded: NOLOAD only adds NODELETE to it. The handle is deliberately never closed.
          dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}
#else
void KeepGraphicsDriverLoaded() {}
#endif

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  // On X11 ask for EGL, as on phones: GLES through GLX is not offered by every driver.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = "no display: cannot open a window (" + SdlError() + ")";
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // what the failed start opened (D-Bus)
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
  if (w->window_ == nullptr) {
    error = "cannot open a window: " + SdlError();
    w.reset();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (w->context_ == nullptr) {
    error = "cannot create an OpenGL ES 3.0 context: " + SdlError();
    w.reset();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  KeepGraphicsDriverLoaded();
  w->fullScreen_ = options.fullScreen;
  w->maxFps_ = options.maxFramesPerSecond;
  w->lastSize_ = w->Size();
  w->windowedSize_ = {options.width, options.height};
  if (!w->SetVsync(options.vsync) && options.vsync) {
    Log::Info("vsync is not available; the frame cap alone paces frames");
  }
  w->lastSwap_ = SDL_GetPerformanceCounter();
  return w;
}

Window::~Window() {
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // Last user of SDL (no input or audio subsystem left): shut it down whole, D-Bus connection included.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Window::Swap() {
  SDL_GL_SwapWindow(window_);
  resized_ = false;
  Uint64 now = SDL_GetPerformanceCounter();
  if (maxFps_ <= 0.0) {
    lastSwap_ = now;
    return;
  }
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const auto budget = static_cast<Uint64>(static_cast<double>(frequency) / maxFps_);
  const Uint64 due = lastSwap_ + budget;
  if (now < due) {
    const auto ms = static_cast<Uint32>((due - now) * 1000 / frequency);
    if (ms > 1) SDL_Delay(ms - 1);  // sleep most of it, spin the last millisecond for an even pace
    while ((now = SDL_GetPerformanceCounter()) < due) {
    }
  }
  // Slightly late frames keep the cadence; a long stall restarts it rather than earning a burst.
  lastSwap_ = now > due + budget ? now : due;
}

glm::ivec2 Window::DrawableSize() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::Size() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void Window::OnResized(int width, int height) {
  lastSize_ = {width, height};
  resized_ = true;
}

void Window::SetFullScreen(bool on) {
  if (on == fullScreen_) return;
  if (on) windowedSize_ = Size();
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("cannot change full screen: " + SdlError());
    return;
  }
  // Without a window manager (kiosk X, Xvfb) nobody gives the old size back: ask for it ourselves.
  if (!on && windowedSize_.x > 0) SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
  fullScreen_ = on;
}

bool Window::SetVsync(bool on) {
  if (!on) return SDL_GL_SetSwapInterval(0) == 0;
  // Adaptive vsync first (tears rather than halving the rate on a late frame), then plain vsync.
  return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

std::uint32_t Window::Id() const {
  return SDL_GetWindowID(window_);
}

}  // namespace engine::render
