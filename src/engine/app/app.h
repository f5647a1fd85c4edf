#pragma once
// The main loop: prepares the data folder, the log and the stored settings, lets the game register
// its scenes and services, loads the first scene and runs frames until the game quits or --frames
// is reached. Returns the process exit code (0 fine, 1 could not start, 2 bad command line).

#include <functional>
#include <memory>
#include <string>

#include "engine/app/command_line.h"
#include "engine/app/frame_driver.h"
#include "engine/core/engine.h"

namespace engine {

struct AppHooks {
  // Registers scenes, templates and services; runs once, before the first scene loads. A false
  // result stops the game with exit code 1 (the hook has logged why).
  std::function<bool(Engine&, const CommandLine&)> setup;
  // Makes the windowed driver (window, input, renderer, audio); null result with `error` set if none.
  std::function<std::unique_ptr<FrameDriver>(Engine&, const CommandLine&, std::string& error)> makeWindow;
  // Makes what a headless run needs besides the fixed frames (null renderer, null audio); may be empty.
  std::function<void(Engine&, const CommandLine&)> prepareHeadless;
  // The heap allocations of the process so far, for --stats; null where the build does not count them.
  long (*allocationCount)() = nullptr;
};

int RunApp(const CommandLine& options, const AppHooks& hooks);

}  // namespace engine
