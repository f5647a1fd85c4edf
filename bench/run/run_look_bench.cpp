// The run as a player sees it, in a real window (run under xvfb-run; on llvmpipe the figures are the
// software rasteriser's): the game scene with a deck, the autoplay bot playing, frames of 1/60 s.
//
// Measures the frame rate, the CPU time per frame and the draw calls per frame over 20 s of running drawn frame by frame (the
// window's own size, 540×960 by default, no vsync, no frame cap), then writes screenshots at 0.5 s, 3 s,
// 30 s and 3 min of the run, one with the magnet and coin doubling just fired, and one a moment after the
// bot's first loss. Frames between the screenshots are played without drawing.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" taskset -c 0,1 ./rr_run_look_bench OUT_DIR [seed]

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/config.h"
#include "data/data_manager.h"
#include "data/profile_store_object.h"
#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/render/gles_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "engine/render/window.h"
#include "run/autoplay_bot.h"
#include "run/run_director.h"
#include "run/runner.h"
#include "scenes/game_scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMeasureFrom = 3.0f;  // seconds after the scene start: the opening is over
constexpr float kMeasureSeconds = 20.0f;
constexpr float kMagnetAt = 40.0f;
constexpr float kCapSeconds = 8.0f * 60.0f;

bool g_lost = false;

// The process's CPU time, the rasteriser's threads included: steadier than the wall clock on a busy
// machine.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

engine::SceneBuild BuildWithBot(engine::Engine& e) {
  engine::SceneBuild scene = scenes::BuildNewGame(e);
  while (scene.Step()) co_yield scene.progress();
  run::AttachAutoplayBot(e, [](const run::RunResult&) { g_lost = true; });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: rr_run_look_bench OUT_DIR [seed]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u;
  std::filesystem::create_directories(out);
  engine::Log::SetEcho(false);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("rr-look-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  if (!engine::Paths::SetDataFolder(data.string())) return 1;

  engine::render::WindowOptions options;
  options.vsync = false;
  options.maxFramesPerSecond = 0;
  std::string error;
  auto window = engine::render::Window::Open(options, error);
  if (!window) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  auto gles = engine::render::GlesRenderer::Create(error);
  if (!gles) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }

  int status = 0;
  {
    engine::Engine e;
    engine::Config::Load(engine::Paths::AssetsFolder() + "/config.json", engine::Paths::DataFolder() + "/config.json");
    engine::Random::Seed(seed);
    e.BeginBatch();
    data::DataManeger& store = data::CreateProfileStore(e, data::StartupCatalogue());
    e.EndBatch();
    // A deck of a magnet, a coin doubling and a speed-up, so the item bar shows.
    store.Inventry = store.Deck = {store.AllItemList[0], store.AllItemList[1], store.AllItemList[4]};
    store.InventryItemsCount = store.DeckItemsCount = {3, 3, 3};

    auto& rs = e.Service<engine::render::RenderSystem>();
    rs.SetRenderer(gles.get());
    rs.SetTargetSize(window->DrawableSize());
    e.RegisterScene("NewGame", BuildWithBot);
    e.LoadSceneNow("NewGame");
    const auto* director = e.Find("マネージャー")->GetComponent<run::マネージャー>();

    double t = 0.0;
    auto shoot = [&](const std::string& name) {
      rs.Draw();
      if (!engine::render::SaveScreenshot(*gles, (out / name).string(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        status = 1;
      }
      window->Swap();
      std::printf("shot %s at %.2f s (score %.0f, coins %d)\n", name.c_str(), t, static_cast<double>(director->Score),
                  director->CountCoin);
    };
    auto frame = [&](bool draw) {
      rs.SetDrawInRenderPhase(draw);
      e.Frame(kFrame);
      if (draw) window->Swap();
      t += kFrame;
    };
    auto until = [&](double when) {
      while (t + kFrame * 0.5 < when && !g_lost) frame(false);
    };

    // The opening and its first seconds.
    until(0.5);
    shoot("run_0.5s.png");
    until(kMeasureFrom);
    shoot("run_3s.png");

    // The frame rate of the running game, every frame drawn.
    int frames = 0;
    long long drawCalls = 0;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    while (t < kMeasureFrom + kMeasureSeconds && !g_lost) {
      frame(true);
      ++frames;
      drawCalls += gles->LastFrame().drawCalls;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuStart;
    std::printf("fps %.1f over %d frames, %.2f ms of CPU per frame (all threads), draw calls per frame %.1f\n",
                frames / std::max(wall, 1e-9), frames, 1000.0 * cpu / std::max(frames, 1),
                static_cast<double>(drawCalls) / std::max(frames, 1));

    until(30.0);
    if (!g_lost) shoot("run_30s.png");
    until(kMagnetAt);
    if (engine::GameObject* runner = e.FindWithTag("Player"); runner != nullptr && !g_lost) {
      run::プレイヤー* player = runner->GetComponent<run::プレイヤー>();
      player->UseItem(2, 10.0f);
      player->UseItem(1, 3.0f);
      until(kMagnetAt + 0.25);
      shoot("run_magnet_doubling.png");
    }
    until(180.0);
    if (!g_lost) shoot("run_3min.png");
    until(kCapSeconds);
    if (g_lost) {
      const double lostAt = t;
      g_lost = false;
      until(lostAt + 0.12);
      shoot("run_crash.png");
      std::printf("the bot lost at %.1f s\n", lostAt);
    }
    rs.SetRenderer(nullptr);
  }
  gles.reset();
  window.reset();
  std::filesystem::remove_all(data);
  return status;
}
