// The results screen after a lost run, headless: heap allocations per steady frame (frames after the
// panels have finished counting). A steady screen should make none: with no pointer (a phone between
// touches), with the mouse resting on it, and with the mouse sweeping over its buttons (enter and leave).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "common/allocation_counter.h"
#include "data/profile_store_object.h"
#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/input/input_system.h"
#include "run/run_director.h"
#include "run/runner.h"
#include "scenes/game_scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

enum class Pointer { Absent, Resting, Sweeping };

void ResultsScreenSteadyFrames(benchmark::State& state, Pointer pointer) {
  engine::Log::SetEcho(false);
  engine::Log::SetCapture(false);  // as the game runs: no copy of each log line for tests
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("rr-results-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  engine::Paths::SetDataFolder(folder.string());
  engine::Config::Load(engine::Paths::AssetsFolder() + "/config.json");
  long allocations = 0, frames = 0;
  {
    engine::Engine e;
    e.BeginBatch();
    (void)data::CreateProfileStore(e, data::StartupCatalogue());
    e.EndBatch();
    e.RegisterScene("NewGame", scenes::BuildNewGame);
    e.LoadSceneNow("NewGame");
    for (int i = 0; i < 120; ++i) e.Frame(kFrame);
    auto* director = e.Find("マネージャー")->GetComponent<run::マネージャー>();
    director->Score = 600;
    director->CountCoin = 40;
    director->Player->SetEnabled(false);
    director->gameObject().SendMessage("GameOver");
    for (int i = 0; i < 60 * 20; ++i) e.Frame(kFrame);  // the panels count, the bar fills, a level-up waits
    engine::ScriptedInputSource& script = e.Service<engine::InputSystem>().script();
    // Across the screen's lower half, where the buttons are, and back, in two seconds.
    const auto sweep = [](long frame) {
      const float t = static_cast<float>(frame % 120) / 60.0f;
      return glm::vec2(540.0f * (t < 1.0f ? t : 2.0f - t), 200.0f + 100.0f * static_cast<float>(frame % 5));
    };
    if (pointer != Pointer::Absent) script.MovePointer({270, 300});
    for (long i = 0; pointer == Pointer::Sweeping && i < 240; ++i) {  // every hover look has been taken once
      script.MovePointer(sweep(i));
      e.Frame(kFrame);
    }
    for (auto _ : state) {
      if (pointer == Pointer::Sweeping) script.MovePointer(sweep(frames));
      const long before = bench::AllocationCount();
      e.Frame(kFrame);
      allocations += bench::AllocationCount() - before;
      ++frames;
    }
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  std::filesystem::remove_all(folder);
}

BENCHMARK_CAPTURE(ResultsScreenSteadyFrames, no_pointer, Pointer::Absent)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ResultsScreenSteadyFrames, mouse_resting, Pointer::Resting)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ResultsScreenSteadyFrames, mouse_sweeping, Pointer::Sweeping)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
