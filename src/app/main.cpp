// regolith-rush: the game's executable.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/allocation_counter.h"
#include "app/memory_policy.h"
#include "engine/app/app.h"
#include "engine/app/window_driver.h"
#include "engine/core/log.h"
#include "platform/browser/open_url.h"
#include "platform/browser/recording_opener.h"
#include "platform/haptics/recording_haptics.h"
#include "platform/haptics/sdl_haptics.h"
#include "platform/haptics/vibrate.h"
#include "scenes/game_setup.h"

int main(int argc, char** argv) {
  app::UseFixedLargeBlockLimit();
  app::ShareOneHeapAmongTheOtherThreads();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const engine::CommandLineResult parsed = engine::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "regolith-rush: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(engine::Usage().c_str(), stdout);
    return 0;
  }
  // Log lines go to stderr and the log file; a copy of each for the tests would only cost the frame.
  engine::Log::SetCapture(false);
  engine::AppHooks hooks;
  hooks.setup = scenes::SetUpGame;
  hooks.allocationCount = app::AllocationCount;
  // A headless run has nobody at a screen: a link it follows opens no browser, a crash shakes no pad.
  hooks.prepareHeadless = [](engine::Engine&, const engine::CommandLine&) {
    (void)platform::browser::InstallUrlOpener(std::make_unique<platform::browser::RecordingOpener>());
    (void)platform::haptics::InstallHaptics(std::make_unique<platform::haptics::RecordingHaptics>());
  };
  hooks.makeWindow = [](engine::Engine& engine, const engine::CommandLine& options, std::string& error) {
    auto driver = engine::OpenWindowDriver(engine, {options.frames, options.screenshot, "Regolith Rush"}, error);
    // The player's controllers and the phone's vibrator, once SDL is up.
    if (driver) (void)platform::haptics::InstallHaptics(std::make_unique<platform::haptics::SdlHaptics>());
    return driver;
  };
  return engine::RunApp(parsed.options, hooks);
}
