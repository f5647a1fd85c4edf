#pragma once
// For window tests of whole screens: a window with its renderer drawn into by an engine, and frames
// kept as screenshots to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/gles_renderer.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "engine/render/window.h"

namespace test_support {

// Opens a window of the default size (no vsync, no frame cap) and its renderer; fails the test when
// there is no display.
inline void OpenTestWindow(std::unique_ptr<engine::render::Window>& window,
                           std::unique_ptr<engine::render::GlesRenderer>& gles) {
  engine::render::WindowOptions options;
  options.vsync = false;
  options.maxFramesPerSecond = 0;
  std::string error;
  window = engine::render::Window::Open(options, error);
  ASSERT_NE(window, nullptr) << error << " (window tests run under xvfb-run)";
  gles = engine::render::GlesRenderer::Create(error);
  ASSERT_NE(gles, nullptr) << error;
}

// The engine draws into the window from now on.
inline void DrawInto(engine::Engine& engine, engine::render::GlesRenderer& gles, engine::render::Window& window) {
  auto& rs = engine.Service<engine::render::RenderSystem>();
  rs.SetRenderer(&gles);
  rs.SetTargetSize(window.DrawableSize());
}

// Ends what OpenTestWindow and DrawInto began, in the order they need: the engine (with whatever it
// draws) lets go of the renderer and goes, then the renderer, then the window.
inline void CloseTestWindow(std::unique_ptr<engine::Engine>& engine, std::unique_ptr<engine::render::GlesRenderer>& gles,
                            std::unique_ptr<engine::render::Window>& window) {
  if (engine) engine->Service<engine::render::RenderSystem>().SetRenderer(nullptr);
  engine.reset();
  gles.reset();
  window.reset();
}

// Plays one frame into the window, reads its pixels and writes them as screenshots/<name> (a folder
// beside the test binary), then shows the frame.
inline engine::render::Image FrameAndShoot(engine::Engine& engine, engine::render::GlesRenderer& gles,
                                           engine::render::Window& window, float frameSeconds,
                                           const std::string& name) {
  engine.Frame(frameSeconds);
  engine::render::Image img;
  EXPECT_TRUE(gles.ReadPixels(img));
  std::filesystem::create_directories("screenshots");
  std::string error;
  EXPECT_TRUE(engine::render::SaveScreenshot(gles, "screenshots/" + name, error)) << error;
  window.Swap();
  return img;
}

// The window and renderer of a window-test fixture: opened in SetUp, drawn into by each engine the
// test makes, closed in TearDown after the engine (which must stop drawing before the renderer goes).
struct TestWindow {
  std::unique_ptr<engine::render::Window> window;
  std::unique_ptr<engine::render::GlesRenderer> gles;

  void Open() { OpenTestWindow(window, gles); }
  void DrawFrom(engine::Engine& engine) { DrawInto(engine, *gles, *window); }
  engine::render::Image Shoot(engine::Engine& engine, float frameSeconds, const std::string& name) {
    return FrameAndShoot(engine, *gles, *window, frameSeconds, name);
  }
  void Close(std::unique_ptr<engine::Engine>& engine) { CloseTestWindow(engine, gles, window); }
};

}  // namespace test_support
