// A game controller's focus on the gallery screen (every control, a 1,000-row list): an idle frame
// with the focus shown against one without, frames with a push of the d-pad through the scripted
// source, and the navigation's move alone with a frame. Reports heap allocations per iteration.
#include <benchmark/benchmark.h>

#include "common/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/focus_navigation.h"
#include "scenes/gallery_scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Gallery {
  explicit Gallery(bool showFocus) {
    engine::Log::SetEcho(false);
    e.Service<engine::render::RenderSystem>().SetTargetSize({1080, 1920});
    e.RegisterScene("Gallery", scenes::BuildGallery);
    e.LoadSceneNow("Gallery");
    e.Find("GalleryCanvas")->AddComponent<engine::ui::FocusScope>();
    for (int i = 0; i < 3; ++i) e.Frame(kFrame);
    if (showFocus) Push(engine::PadButton::DPadDown);
    for (int i = 0; i < 30; ++i) e.Frame(kFrame);  // past the periodic look's first rounds
  }
  void Push(engine::PadButton b) {
    auto& script = e.Service<engine::InputSystem>().script();
    script.PressPadButton(b);
    e.Frame(kFrame);
    script.ReleasePadButton(b);
  }
  engine::Engine e;
};

void IdleFrames(benchmark::State& state, bool showFocus) {
  Gallery g(showFocus);
  const long before = bench::AllocationCount();
  for (auto _ : state) g.e.Frame(kFrame);
  state.counters["allocs/iter"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_IdleFrameWithoutFocus(benchmark::State& state) { IdleFrames(state, false); }
BENCHMARK(BM_IdleFrameWithoutFocus);

void BM_IdleFrameWithFocusShown(benchmark::State& state) { IdleFrames(state, true); }
BENCHMARK(BM_IdleFrameWithFocusShown);

void BM_FrameWithADPadPush(benchmark::State& state) {
  Gallery g(true);
  const engine::PadButton ways[] = {engine::PadButton::DPadDown, engine::PadButton::DPadRight, engine::PadButton::DPadUp,
                                    engine::PadButton::DPadLeft};
  int i = 0;
  const long before = bench::AllocationCount();
  for (auto _ : state) {
    g.Push(ways[i++ % 4]);  // the push's frame, then the release's
    g.e.Frame(kFrame);
  }
  state.counters["allocs/iter"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithADPadPush);

// The navigation's own work for a push (a refresh with one hit-test walk, the choice), without the
// scripted source's queue.
void BM_MoveAndFrame(benchmark::State& state) {
  Gallery g(true);
  auto& focus = g.e.Service<engine::ui::FocusNavigation>();
  const glm::vec2 ways[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  int i = 0;
  const long before = bench::AllocationCount();
  for (auto _ : state) {
    focus.Move(ways[i++ % 4]);
    g.e.Frame(kFrame);
  }
  state.counters["allocs/iter"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MoveAndFrame);

}  // namespace

BENCHMARK_MAIN();
