#include "engine/app/app.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <random>

#include "engine/core/data_folder_lock.h"
#include "engine/app/session_replay.h"
#include "engine/app/session_stats.h"
#include "engine/core/background_saves.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/render/render_system.h"

namespace engine {

int RunApp(const CommandLine& commandLine, const AppHooks& hooks) {
  CommandLine options = commandLine;
  SessionReplay replay;
  if (!options.replayFile.empty()) {
    std::string error;
    if (!replay.Load(options, error)) {
      std::fprintf(stderr, "regolith-rush: %s\n", error.c_str());
      return 1;
    }
  } else {
    // The file must say which seed the session had, so a session without --seed gets one now.
    if (!options.recordFile.empty() && !options.seed) options.seed = static_cast<std::uint32_t>(std::random_device{}());
    // Headless frames outrun the wall clock: the game's clocks start now and run on frame time.
    if (options.headless || !options.recordFile.empty())
      options.sessionClockMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count();
  }
  const std::string dataDir = options.dataDir.empty() ? Paths::DefaultDataFolder() : options.dataDir;
  if (!Paths::SetDataFolder(dataDir)) {
    std::fprintf(stderr, "regolith-rush: cannot create the data folder %s\n", dataDir.c_str());
    return 1;
  }
  // A second instance would save its own profile over this one's: it stops here, before reading
  // anything. The lock lasts until this function returns.
  std::string lockError;
  const std::optional<DataFolderLock> lock = DataFolderLock::Take(dataDir, lockError);
  if (!lock) {
    Log::Error("regolith-rush: " + lockError + "; this one exits");
    return 1;
  }
  const std::string logFile = options.logFile.empty() ? dataDir + "/log.txt" : options.logFile;
  if (!Log::OpenFile(logFile)) Log::Warning("Cannot open the log file " + logFile);
  Settings::Open(dataDir + "/settings.json");

  int exitCode = 0;
  SessionStats stats;
  {
    Engine engine;
    // A recorded session is played again on another machine, at another speed: nothing that decides
    // it may wait on the wall clock, in a window either.
    engine.clock().framesAreTime = options.headless || IsReplayable(options);
    if (options.seed) Random::Seed(*options.seed);
    if (hooks.setup && !hooks.setup(engine, options)) {
      Log::CloseFile();
      return 1;
    }
    if (!engine.HasScene(options.scene)) {
      std::fprintf(stderr, "regolith-rush: there is no scene named '%s'\n", options.scene.c_str());
      Log::CloseFile();
      return 2;
    }

    std::unique_ptr<FrameDriver> driver;
    if (options.headless) {
      // No pixels and no one reading draw counts: frames skip the draw lists.
      engine.Service<render::RenderSystem>().SetDrawUnseenFrames(false);
      if (hooks.prepareHeadless) hooks.prepareHeadless(engine, options);
      driver = std::make_unique<HeadlessDriver>(options.dt);
    } else {
      std::string error = "this build has no window";
      if (hooks.makeWindow) driver = hooks.makeWindow(engine, options, error);
      if (!driver) {
        std::fprintf(stderr, "regolith-rush: %s\n", error.c_str());
        Log::CloseFile();
        return 1;
      }
    }

    std::optional<SessionRecording> recording;
    if (!options.recordFile.empty()) {
      std::string error;
      recording.emplace();
      if (!recording->Start(engine, options, error)) {
        std::fprintf(stderr, "regolith-rush: %s\n", error.c_str());
        Log::CloseFile();
        return 1;
      }
    }
    if (!options.replayFile.empty()) replay.Attach(engine);

    std::int64_t frame = 0;
    if (!engine.LoadSceneNow(options.scene)) {
      exitCode = 1;
    } else {
      auto& render = engine.Service<render::RenderSystem>();
      stats.SetCountsAllocations(hooks.allocationCount != nullptr);
      const Scene* scene = nullptr;
      std::int64_t sceneSince = 0;
      for (; options.frames < 0 || frame < options.frames;) {
        float seconds = 0;
        if (!driver->BeginFrame(seconds)) break;
        if (recording) seconds = recording->BeginFrame(frame, seconds, render.TargetSize());
        if (!options.replayFile.empty()) seconds = replay.BeginFrame(frame, engine);
        const auto start = std::chrono::steady_clock::now();
        if (engine.currentScene() != scene) {
          scene = engine.currentScene();
          sceneSince = frame;
        }
        const long allocationsBefore = hooks.allocationCount ? hooks.allocationCount() : 0;
        engine.Frame(seconds);
        driver->EndFrame();
        // A frame at whose end the next scene took over is that change's, not a steady one.
        const bool steady =
            frame - sceneSince >= SessionStats::kSteadyAfterFrames && engine.currentScene() == scene;
        if (options.stats)
          stats.Record(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                       render.renderer().LastFrame().drawCalls,
                       hooks.allocationCount ? hooks.allocationCount() - allocationsBefore : 0, steady);
        ++frame;
        if (engine.quitRequested()) break;
      }
    }
    if (recording) {
      std::string error;
      if (!recording->Finish(engine, frame, error)) {
        std::fprintf(stderr, "regolith-rush: %s\n", error.c_str());
        exitCode = 1;
      }
    }
    driver.reset();
  }
  Settings::Save();
  WaitForBackgroundSaves();  // quitting never leaves a save half done
  Log::CloseFile();
  if (options.stats) std::fputs(stats.Report().c_str(), stdout);
  return exitCode;
}

}  // namespace engine
