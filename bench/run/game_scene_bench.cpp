// Ten minutes of game time of the game scene, headless, with the autoplay bot: 36,000 frames of 1/60 s,
// seed 181 (a seed whose bot survives most of the ten minutes). Reports how much faster than real time it
// runs (game time / wall time), the heap allocations per steady-state frame (frames
// more than 10 s after the scene was loaded; a lost run loads the scene afresh) and where in the frame
// they are made, and how the bot fared. With RR_BOT_LOSSES set it prints what lay ahead of the runner
// at each lost run, for tuning the bot.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/allocation_counter.h"
#include "content/sound_bank.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "items/item_pictures.h"
#include "bot_loss_report.h"
#include "run/autoplay_bot.h"
#include "run/run_director.h"
#include "run/runner.h"
#include "run/runner_items_effects.h"
#include "scenes/game_scene.h"

namespace {

constexpr int kFrames = 36000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 600;

struct Tally {
  int runs = 0;
  double runSeconds = 0;
  double longest = 0;
};

Tally* g_tally = nullptr;

engine::SceneBuild BuildWithCountingBot(engine::Engine& e) {
  engine::SceneBuild scene = scenes::BuildNewGame(e);
  while (scene.Step()) co_yield scene.progress();
  run::AttachAutoplayBot(e, [&e](const run::RunResult& r) {
    ++g_tally->runs;
    if (std::getenv("RR_BOT_LOSSES") != nullptr) bench::PrintBotLoss(r);
    g_tally->runSeconds += r.seconds;
    g_tally->longest = std::max(g_tally->longest, static_cast<double>(r.seconds));
    e.LoadScene("NewGame");
  });
}

// Allocations by part of the frame: up to the end of the physics steps, Update with the delayed calls
// and routines, tweens with LateUpdate and the render system's drawing (its hook runs before the mark),
// the rest of the render phase. The input phase's own hooks (UI hit tests) count in the total only.
struct PhaseAllocations {
  std::array<long, 4> total{};
  long mark = 0;
  bool counting = false;
  void Mark(int part) {
    const long now = bench::AllocationCount();
    if (counting && part >= 0) total[static_cast<size_t>(part)] += now - mark;
    mark = now;
  }
};

void TenMinutesOfAutoplay(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Log::SetCapture(false);  // as the game runs: no copy of each log line for tests
  for (auto _ : state) {
    Tally tally;
    g_tally = &tally;
    PhaseAllocations phases;
    long steadyAllocations = 0, steadyFrames = 0, worstFrame = 0;
    double wall = 0, steadyWall = 0;
    {
      engine::Engine e;
      engine::Random::Seed(181);
      // As the --headless game makes its sounds: no device, so they are silence of the same lengths.
      content::SoundBank::Prepare(content::SoundBank::Sound::Silent);
      run::PrepareItemSounds(run::ItemSoundSamples::Silent);
      // And its item pictures: blank, of the painted size, since no pixel of them is drawn.
      items::SetPicturePixels(items::PicturePixels::Blank);
      // As the --headless game runs: nothing reads the null renderer's counts or the 2D layer.
      e.Service<engine::render::RenderSystem>().SetDrawUnseenFrames(false);
      e.RegisterScene("NewGame", BuildWithCountingBot);
      e.LoadSceneNow("NewGame");
      e.AddPhaseHook(engine::Phase::Input, [&] { phases.Mark(-1); });
      e.AddPhaseHook(engine::Phase::PhysicsStep, [&] { phases.Mark(0); });
      e.AddPhaseHook(engine::Phase::Tweens, [&] { phases.Mark(1); });
      e.AddPhaseHook(engine::Phase::Render, [&] { phases.Mark(2); });
      e.AddPhaseHook(engine::Phase::EndOfFrame, [&] { phases.Mark(3); });
      int loadedAt = 0, runsSeen = 0;
      const auto start = std::chrono::steady_clock::now();
      for (int frame = 0; frame < kFrames; ++frame) {
        phases.counting = frame - loadedAt > kSettleFrames;
        const auto frameStart = std::chrono::steady_clock::now();
        const long before = bench::AllocationCount();
        e.Frame(kFrame);
        const long made = bench::AllocationCount() - before;
        const double frameWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
        if (tally.runs != runsSeen) {
          runsSeen = tally.runs;
          loadedAt = frame;
        } else if (frame - loadedAt > kSettleFrames) {
          steadyAllocations += made;
          steadyWall += frameWall;
          ++steadyFrames;
          worstFrame = std::max(worstFrame, made);
        }
      }
      wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      state.counters["colliders_at_end"] = static_cast<double>(engine::PhysicsWorld::Of(e).takingPartCount());
      state.counters["bodies_at_end"] =
          static_cast<double>(engine::PhysicsWorld::Of(e).collisionWorld().ActiveCount());
    }
    const double frames = static_cast<double>(std::max(1L, steadyFrames));
    state.counters["game_over_wall"] = (kFrames * static_cast<double>(kFrame)) / wall;
    state.counters["steady_game_over_wall"] = steadyFrames * static_cast<double>(kFrame) / std::max(steadyWall, 1e-9);
    state.counters["allocs_per_frame"] = static_cast<double>(steadyAllocations) / frames;
    state.counters["allocs_physics"] = static_cast<double>(phases.total[0]) / frames;
    state.counters["allocs_update"] = static_cast<double>(phases.total[1]) / frames;
    state.counters["allocs_late"] = static_cast<double>(phases.total[2]) / frames;
    state.counters["allocs_render"] = static_cast<double>(phases.total[3]) / frames;
    state.counters["worst_frame_allocs"] = static_cast<double>(worstFrame);
    state.counters["runs_lost"] = tally.runs;
    state.counters["mean_run_s"] = tally.runs > 0 ? tally.runSeconds / tally.runs : 0.0;
    state.counters["longest_run_s"] = tally.longest;
  }
}

BENCHMARK(TenMinutesOfAutoplay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
