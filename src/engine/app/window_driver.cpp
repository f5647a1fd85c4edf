#include "engine/app/window_driver.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/app/compiler_code_release.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input_source.h"
#include "engine/render/driver_code_pages.h"
#include "engine/render/gles_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "engine/render/window.h"

namespace engine {
namespace {

// Longest frame fed to the engine: a window dragged or a debugger pause is not a leap in game time.
constexpr float kMaxFrameSeconds = 0.1f;
// At most this many plain frames while a new scene warms up (GlesRenderer::WarmUp): some 0.2 s.
constexpr int kWarmUpFrames = 12;

// What the driver's shader compiler leaves behind once compiles have settled: its code's pages and the
// freed working memory in the heap.
void ReleaseCompilersLeftovers() {
  render::ReleaseDriverCodePages();
  render::ReleaseFreedHeapPages();
}

class WindowDriver final : public FrameDriver {
 public:
  WindowDriver(Engine& engine, const WindowDriverOptions& options, std::unique_ptr<render::Window> window,
               std::unique_ptr<render::GlesRenderer> renderer)
      : engine_(engine), options_(options), window_(std::move(window)), renderer_(std::move(renderer)) {
    engine_.Service<render::RenderSystem>().SetRenderer(renderer_.get());
    input_.AttachWindow(window_->Handle());
    input_.SetEventListener([this](const SDL_Event& e) {
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        window_->OnResized(e.window.data1, e.window.data2);
    });
    engine_.Service<InputSystem>().SetSource(&input_);
    UseSdlAudioDevice(engine_.Service<AudioService>().system());  // logs and stays silent without a device
    last_ = SDL_GetPerformanceCounter();
  }

  ~WindowDriver() override {
    engine_.Service<InputSystem>().SetSource(nullptr);
    engine_.Service<render::RenderSystem>().SetRenderer(nullptr);
    renderer_.reset();  // its GL objects go before the context
    window_.reset();
  }

  bool BeginFrame(float& seconds) override {
    renderer_->FrameBegan(std::chrono::steady_clock::now());
    const std::uint64_t now = SDL_GetPerformanceCounter();
    seconds = std::min(kMaxFrameSeconds, static_cast<float>(now - last_) / static_cast<float>(SDL_GetPerformanceFrequency()));
    last_ = now;
    if (engine_.Service<InputSystem>().input().quitRequested()) return false;
    if (engine_.currentScene() != seenScene_) {
      seenScene_ = engine_.currentScene();
      compilerRelease_.SceneChanged(frame_);
      // A new scene's draw states compile, its textures upload and its sky renders behind a few plain
      // frames, a few draws per frame, instead of in one frame of a tenth to a third of a second.
      renderer_->WarmUp(kWarmUpFrames);
    }
    engine_.Service<render::RenderSystem>().SetTargetSize(window_->DrawableSize());
    return true;
  }

  void EndFrame() override {
    ++frame_;
    if (compilerRelease_.EndOfFrame(frame_, renderer_->Warming())) {
      ReleaseCompilersLeftovers();
    }
    if (!options_.screenshotPath.empty() && frame_ == options_.frames) {
      std::string error;
      if (!render::SaveScreenshot(*renderer_, options_.screenshotPath, error))
        Log::Warning("Screenshot not written: " + error);
    }
    window_->Swap();
    if (engine_.Service<InputSystem>().input().GetKeyDown(Key::F11)) window_->ToggleFullScreen();
  }

 private:
  Engine& engine_;
  WindowDriverOptions options_;
  std::unique_ptr<render::Window> window_;
  std::unique_ptr<render::GlesRenderer> renderer_;
  SdlInputSource input_;
  std::uint64_t last_ = 0;
  std::int64_t frame_ = 0;
  const Scene* seenScene_ = nullptr;
  CompilerCodeRelease compilerRelease_;
};

}  // namespace

std::unique_ptr<FrameDriver> OpenWindowDriver(Engine& engine, const WindowDriverOptions& options, std::string& error) {
  render::WindowOptions windowOptions;
  windowOptions.title = options.title;
  auto window = render::Window::Open(windowOptions, error);
  if (!window) return nullptr;
  // Something on screen at once: the renderer's programs and the first scene take a while yet.
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  window->Swap();
  auto renderer = render::GlesRenderer::Create(error);
  if (!renderer) return nullptr;
  // Opening the context loaded the driver, whose compiler has run none of its code for us yet; the
  // programs' builds are done.
  ReleaseCompilersLeftovers();
  // The window shows black for a moment longer instead of the boot's first frames taking the driver's
  // dearest compiles.
  renderer->WarmBeforeFirstFrame(window->DrawableSize());
  if (!options.screenshotPath.empty() && options.frames < 0)
    Log::Warning("--screenshot needs --frames N: the last frame is the one written");
  return std::make_unique<WindowDriver>(engine, options, std::move(window), std::move(renderer));
}

}  // namespace engine
