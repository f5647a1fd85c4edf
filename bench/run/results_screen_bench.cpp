// The results screen after a lost run, headless: heap allocations per steady frame (frames after the
// panels have finished counting). A steady screen should make none: with no pointer (a phone between
// touches), with the mouse resting on it, and with the mouse sweeping over its buttons (enter and leave).

#include <benchmark/benchmark.h>

#include "common/allocation_counter.h"
#include "content/sound_bank.h"
#include "data/profile_store_object.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "run/run_director.h"
#include "run/runner.h"
#include "scenes/game_scene.h"
#include "screen_bench_folder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

enum class Pointer { Absent, Resting, Sweeping };

void ResultsScreenSteadyFrames(benchmark::State& state, Pointer pointer) {
  const bench::ScreenBenchFolder folder("rr-results-bench");
  long allocations = 0, frames = 0;
  {
    engine::Engine e;
    // As the --headless game makes its sounds: silence of the music's length, made at once, so that no
    // synthesising thread is counted with the frames.
    content::SoundBank::Prepare(content::SoundBank::Sound::Silent);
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
}

BENCHMARK_CAPTURE(ResultsScreenSteadyFrames, no_pointer, Pointer::Absent)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ResultsScreenSteadyFrames, mouse_resting, Pointer::Resting)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ResultsScreenSteadyFrames, mouse_sweeping, Pointer::Sweeping)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
