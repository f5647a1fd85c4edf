// The results screen after a lost run, headless: heap allocations per steady frame (frames after the
// panels have finished counting) and where in the frame they are made. A steady screen should make none.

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
#include "run/run_director.h"
#include "run/runner.h"
#include "scenes/game_scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void ResultsScreenSteadyFrames(benchmark::State& state) {
  engine::Log::SetEcho(false);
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
    for (auto _ : state) {
      const long before = bench::AllocationCount();
      e.Frame(kFrame);
      allocations += bench::AllocationCount() - before;
      ++frames;
    }
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  std::filesystem::remove_all(folder);
}

BENCHMARK(ResultsScreenSteadyFrames)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
