#pragma once
// For window tests that keep screenshots to look at: plays one frame into the window, reads its pixels
// and writes them as screenshots/<name> (a folder beside the test binary), then shows the frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/gles_renderer.h"
#include "engine/render/image.h"
#include "engine/render/screenshot.h"
#include "engine/render/window.h"

namespace test_support {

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

}  // namespace test_support
