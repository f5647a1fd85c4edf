#pragma once
// The windowed frame driver: an SDL window with an OpenGL ES 3 renderer, the player's keys, mouse and
// touches, and the sound device. Frames follow real time; F11 toggles full screen; closing the window
// ends the game. With `screenshotPath` set, the last of `frames` frames is also written as a PNG.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/frame_driver.h"
#include "engine/core/engine.h"

namespace engine {

struct WindowDriverOptions {
  std::int64_t frames = -1;
  std::string screenshotPath;
  std::string title;  // of the window
};

// Null, with a one-line reason in `error`, when no window can be opened (no display, no GLES 3).
std::unique_ptr<FrameDriver> OpenWindowDriver(Engine& engine, const WindowDriverOptions& options, std::string& error);

}  // namespace engine
