// How long the autoplay bot survives: the game scene alone, headless at 1/60 s, one run per seed from
// the scene start to the first loss (or a cap of 15 minutes of running). Prints a line per seed and the
// median. With RR_BOT_LOSSES set it prints what lay ahead of the runner at each loss, for tuning.
// Usage: rr_bot_survival_bench [first seed] [last seed]   (default 1 10)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "bot_loss_report.h"
#include "run/autoplay_bot.h"
#include "run/run_director.h"
#include "run/runner.h"
#include "scenes/game_scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kCapSeconds = 15.0f * 60.0f;

std::optional<run::RunResult> g_lost;

engine::SceneBuild BuildWithBot(engine::Engine& e) {
  engine::SceneBuild scene = scenes::BuildNewGame(e);
  while (scene.Step()) co_yield scene.progress();
  run::AttachAutoplayBot(e, [](const run::RunResult& r) {
    if (std::getenv("RR_BOT_LOSSES") != nullptr) bench::PrintBotLoss(r);
    g_lost = r;
  });
}

float Survive(unsigned seed) {
  g_lost.reset();
  engine::Engine e;
  engine::Random::Seed(seed);
  e.RegisterScene("NewGame", BuildWithBot);
  e.LoadSceneNow("NewGame");
  const int frames = static_cast<int>((kCapSeconds + 10.0f) / kFrame);
  for (int frame = 0; frame < frames && !g_lost; ++frame) e.Frame(kFrame);
  return g_lost ? g_lost->seconds : kCapSeconds;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEcho(false);
  const int first = argc > 1 ? std::atoi(argv[1]) : 1;
  const int last = argc > 2 ? std::atoi(argv[2]) : 10;
  std::vector<float> times;
  for (int seed = first; seed <= last; ++seed) {
    const float t = Survive(static_cast<unsigned>(seed));
    times.push_back(t);
    std::printf("seed %d: %.1f s%s\n", seed, static_cast<double>(t), t >= kCapSeconds ? " (cap)" : "");
    std::fflush(stdout);
  }
  if (times.empty()) return 0;
  std::vector<float> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const size_t n = sorted.size();
  const float median = n % 2 == 1 ? sorted[n / 2] : 0.5f * (sorted[n / 2 - 1] + sorted[n / 2]);
  std::printf("median %.1f s, shortest %.1f s, longest %.1f s\n", static_cast<double>(median),
              static_cast<double>(sorted.front()), static_cast<double>(sorted.back()));
  return 0;
}
