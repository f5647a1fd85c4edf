// The lobby left alone, headless: heap allocations per steady frame (after the rank has come back and
// the game scene has been built behind it, held at its activation). With full energy nothing on the
// screen changes; with energy below its maximum the next point's count-down changes every second.

#include <benchmark/benchmark.h>

#include "common/allocation_counter.h"
#include "content/sound_bank.h"
#include "data/profile_store_object.h"
#include "engine/app/command_line.h"
#include "engine/core/engine.h"
#include "scenes/register_scenes.h"
#include "screen_bench_folder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void LobbyIdleSteadyFrames(benchmark::State& state, bool energySpent) {
  const bench::ScreenBenchFolder folder("rr-lobby-bench");
  long allocations = 0, frames = 0;
  {
    engine::Engine e;
    e.clock().framesAreTime = true;  // as the headless game: the rank comes back on frames, not the wall clock
    // As the --headless game makes its sounds: no device, so the music is silence of the same length
    // (made at once, not by a thread that would be counted while it synthesises).
    content::SoundBank::Prepare(content::SoundBank::Sound::Silent);
    e.BeginBatch();
    data::DataManeger& store = data::CreateProfileStore(e, data::StartupCatalogue());
    e.EndBatch();
    if (energySpent) store.AddEnergyWhithOutMax(-2);
    scenes::RegisterScenes(e, engine::CommandLine{});
    e.LoadSceneNow("Lobby");
    for (int i = 0; i < 60 * 20; ++i) e.Frame(kFrame);  // the rank, then the game scene built behind
    for (auto _ : state) {
      const long before = bench::AllocationCount();
      e.Frame(kFrame);
      allocations += bench::AllocationCount() - before;
      ++frames;
    }
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

BENCHMARK_CAPTURE(LobbyIdleSteadyFrames, energy_full, false)->Iterations(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LobbyIdleSteadyFrames, energy_counting_down, true)->Iterations(1200)->Unit(benchmark::kMicrosecond);

}  // namespace
