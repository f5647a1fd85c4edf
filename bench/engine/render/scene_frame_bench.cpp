// The game's own scenes drawn by the GLES renderer in a 540×960 window, as a player sees them: the run
// ("NewGame", the autoplay bot running) and the lobby (idle under the Earth, its buttons shown). Each
// iteration is one whole frame of 1/60 s: the engine's frame, the draw and the swap, with no vsync and
// no frame cap. Run under xvfb-run, pinned to two cores as a phone's budget:
//
//   taskset -c 12,13 xvfb-run -a -s "-screen 0 1280x1024x24" ./rr_engine_render_scene_bench
//
// Counters: fps (wall clock), cpu_ms (the process's CPU per frame, the rasteriser's threads included),
// draw calls, 3D batches, 2D runs and quads, triangles of the last frame; the frame's main-thread time
// is the benchmark's own time. The first seconds of the scene (builds, uploads, shader compiles) are
// played before the timing starts.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/command_line.h"
#include "engine/core/background_saves.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/render/gles_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "scenes/game_setup.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTimedFrames = 600;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Plays `scene` from a fresh data folder for `settleSeconds` (drawn, so every upload and shader
// compile happens before the timing), then times whole frames.
void TimeSceneFrames(benchmark::State& state, const std::string& scene, bool autoplay, float settleSeconds) {
  engine::Log::SetEcho(false);
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("rr-scene-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  if (!engine::Paths::SetDataFolder(data.string())) {
    state.SkipWithError("cannot make the data folder");
    return;
  }
  engine::Settings::Open(data.string() + "/settings.json");

  engine::render::WindowOptions windowOptions;
  windowOptions.vsync = false;
  windowOptions.maxFramesPerSecond = 0;
  std::string error;
  auto window = engine::render::Window::Open(windowOptions, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto gles = engine::render::GlesRenderer::Create(error);
  if (!gles) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    engine::Engine e;
    engine::Random::Seed(181);
    engine::CommandLine options;
    options.scene = scene;
    options.autoplay = autoplay;
    if (!scenes::SetUpGame(e, options)) {
      state.SkipWithError("the game did not set up");
      return;
    }
    auto& rs = e.Service<engine::render::RenderSystem>();
    rs.SetRenderer(gles.get());
    auto frame = [&] {
      rs.SetTargetSize(window->DrawableSize());
      e.Frame(kFrame);
      window->Swap();
    };
    e.LoadSceneNow(scene);
    for (float t = 0; t < settleSeconds; t += kFrame) frame();

    long long drawCalls = 0;
    const double cpuStart = CpuSeconds();
    for (auto _ : state) {
      frame();
      drawCalls += gles->LastFrame().drawCalls;
    }
    const double frames = static_cast<double>(state.iterations());
    const engine::render::FrameStats& last = gles->LastFrame();
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["cpu_ms"] = 1000.0 * (CpuSeconds() - cpuStart) / frames;
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / frames;
    state.counters["batches_3d"] = last.sceneBatches;
    state.counters["runs_2d"] = last.layerRuns;
    state.counters["quads_2d"] = last.quads;
    state.counters["scene_hidden_quads"] = last.sceneHiddenQuads;
    state.counters["triangles"] = static_cast<double>(last.triangles);
    state.counters["width"] = last.targetSize.x;
    state.counters["height"] = last.targetSize.y;
    rs.SetRenderer(nullptr);
  }
  gles.reset();
  window.reset();
  engine::Settings::Save();
  engine::WaitForBackgroundSaves();
  std::filesystem::remove_all(data);
}

// The run from its fourth second: the opening is over and the bot is running down the track.
void BM_RunSceneFrame(benchmark::State& state) { TimeSceneFrames(state, "NewGame", true, 3.0f); }
// The lobby once the rank has arrived (the "Connecting…" dimmer is gone) and nobody touches it.
void BM_LobbySceneFrame(benchmark::State& state) { TimeSceneFrames(state, "Lobby", false, 3.0f); }

}  // namespace

// RR_SCENE_FRAMES=N times N frames instead of 600 (a short pass under valgrind, say).
int main(int argc, char** argv) {
  const char* frames = std::getenv("RR_SCENE_FRAMES");
  const int timed = frames != nullptr && std::atoi(frames) > 0 ? std::atoi(frames) : kTimedFrames;
  benchmark::RegisterBenchmark("BM_RunSceneFrame", BM_RunSceneFrame)
      ->Iterations(timed)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("BM_LobbySceneFrame", BM_LobbySceneFrame)
      ->Iterations(timed)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
