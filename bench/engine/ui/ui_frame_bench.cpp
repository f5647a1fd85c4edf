// The UI's share of a frame on the gallery screen (every control, a 1,000-row list): recording the
// draw list, one hit test, a frame that scrolls the list by a row, and a frame with the mouse at rest
// over a control (the pointer a headless autoplay and a desktop player have). Reports quads and heap
// allocations per iteration.
#include <benchmark/benchmark.h>

#include "common/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/ui_system.h"
#include "scenes/gallery_scene.h"

namespace {

struct Gallery {
  Gallery() {
    engine::Log::SetEcho(false);
    e.Service<engine::render::RenderSystem>().SetTargetSize({1080, 1920});
    e.RegisterScene("Gallery", scenes::BuildGallery);
    e.LoadSceneNow("Gallery");
    for (int i = 0; i < 3; ++i) e.Frame(1.0f / 60.0f);
  }
  engine::Engine e;
};

void BM_RecordDrawList(benchmark::State& state) {
  Gallery g;
  auto& ui = g.e.Service<engine::ui::UiSystem>();
  engine::ui::DrawList list;
  ui.BuildDrawList(list);
  const long before = bench::AllocationCount();
  for (auto _ : state) {
    ui.BuildDrawList(list);
    benchmark::DoNotOptimize(list.quads().data());
  }
  state.counters["quads"] = static_cast<double>(list.quads().size());
  state.counters["allocs/iter"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RecordDrawList);

void BM_HitTest(benchmark::State& state) {
  Gallery g;
  auto& ui = g.e.Service<engine::ui::UiSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(ui.HitTest({540, 300}));
}
BENCHMARK(BM_HitTest);

void BM_ScrollingFrame(benchmark::State& state) {
  Gallery g;
  engine::GameObject* listObject = g.e.Find("RankingList");
  auto* list = listObject->GetComponent<engine::ui::RecyclingList>();
  int row = 0;
  const long before = bench::AllocationCount();
  for (auto _ : state) {
    list->ScrollToRow(row = (row + 1) % 990);
    g.e.Frame(1.0f / 60.0f);
  }
  state.counters["cells"] = list->cellsMade();
  state.counters["allocs/iter"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScrollingFrame);

void BM_FrameWithTheMouseAtRest(benchmark::State& state) {
  Gallery g;
  g.e.Service<engine::InputSystem>().script().MovePointer({540, 300});
  for (int i = 0; i < 3; ++i) g.e.Frame(1.0f / 60.0f);
  const long before = bench::AllocationCount();
  for (auto _ : state) g.e.Frame(1.0f / 60.0f);
  state.counters["allocs/iter"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithTheMouseAtRest);

}  // namespace

BENCHMARK_MAIN();
