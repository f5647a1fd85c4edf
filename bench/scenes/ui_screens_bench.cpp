// The UI's cost on two screens: the results screen as the game scene builds it, and a list of 50 rows
// (a label and a button each) in a scroll view, laid out by hand or by a vertical stack. For each: a
// full rebuild (make the screen and run its first UI pass) and a steady UI frame (the UI pass of a
// frame in which nothing changed), with heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <string>

#include "common/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "scenes/results_ui.h"

namespace {

namespace ui = engine::ui;

constexpr int kRows = 50;
constexpr float kRowHeight = 160.0f;
constexpr float kRowGap = 12.0f;

struct Screen {
  Screen() {
    engine::Log::SetEcho(false);
    e.Service<engine::render::RenderSystem>().SetTargetSize({1080, 1920});
  }
  ui::UiSystem& uis() { return e.Service<ui::UiSystem>(); }
  // Destroys what a rebuild made, outside the timing.
  void Clear(engine::GameObject& root) {
    e.Destroy(root);
    e.Frame(1.0f / 60.0f);
  }
  engine::Engine e;
  ui::DrawList list;
};

engine::GameObject& BuildResults(engine::Engine& e) {
  scenes::ResultsScreen screen = scenes::BuildResultsScreen(e);
  screen.results.panel->SetActive(true);
  screen.results.panel->transform().SetLocalScale({scenes::kResultsShownScale, scenes::kResultsShownScale, 1.0f});
  screen.loadingPanel->SetActive(false);
  return *screen.canvas;
}

// The 50-row list: by hand each row is placed at its offset and the content sized to the rows; with
// the stack the content is a fitted vertical stack of rows of their own size.
engine::GameObject& BuildList(engine::Engine& e, bool stacked) {
  engine::GameObject& canvas = ui::MakeCanvas(e, "ListCanvas");
  ui::ScrollRect& scroll = ui::MakeScrollView(canvas, "List");
  ui::RectOf(scroll).SetFixed({0.5f, 0.5f}, {0, 0}, {900, 1400});
  engine::GameObject& content = scroll.content->gameObject();
  if (stacked) {
    auto& stack = content.AddComponent<ui::VerticalStack>();
    stack.spacing = kRowGap;
    stack.fitHeight = true;
  } else {
    ui::RectOf(content).sizeDelta.y = kRows * kRowHeight + (kRows - 1) * kRowGap;
  }
  for (int i = 0; i < kRows; ++i) {
    ui::Image& row = ui::MakePanel(content, "Row", ui::theme::kPanelRaised, 24);
    if (stacked) {
      ui::RectOf(row).sizeDelta = {900, kRowHeight};
    } else {
      ui::RectOf(row).SetFixed({0.5f, 1.0f}, {0, -static_cast<float>(i) * (kRowHeight + kRowGap)}, {900, kRowHeight});
    }
    ui::Text& label = ui::MakeLabel(row.gameObject(), "Name", "Astronaut " + std::to_string(i), 48,
                                    ui::theme::kText, ui::TextAlign::MiddleLeft);
    ui::RectOf(label).SetStretch(40, 0, 360, 0);
    ui::Button& go = ui::MakeButton(row.gameObject(), "Go", "GO");
    ui::RectOf(go).SetFixed({1.0f, 0.5f}, {-30, 0}, {280, 120});
  }
  return canvas;
}

template <class Build>
void Rebuild(benchmark::State& state, Build build) {
  Screen s;
  s.Clear(build(s.e));  // the fonts and shared pictures are made once per engine, not per screen
  long allocations = 0;
  for (auto _ : state) {
    const long before = bench::AllocationCount();
    engine::GameObject& root = build(s.e);
    s.uis().BuildDrawList(s.list);
    benchmark::DoNotOptimize(s.list.quads().data());
    allocations += bench::AllocationCount() - before;
    state.PauseTiming();
    s.Clear(root);
    state.ResumeTiming();
  }
  state.counters["allocs/iter"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

template <class Build>
void SteadyFrame(benchmark::State& state, Build build) {
  Screen s;
  (void)build(s.e);
  for (int i = 0; i < 3; ++i) s.uis().BuildDrawList(s.list);
  const long before = bench::AllocationCount();
  for (auto _ : state) {
    s.uis().BuildDrawList(s.list);
    benchmark::DoNotOptimize(s.list.quads().data());
  }
  state.counters["quads"] = static_cast<double>(s.list.quads().size());
  state.counters["allocs/iter"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_ResultsRebuild(benchmark::State& state) { Rebuild(state, BuildResults); }
void BM_ResultsSteadyFrame(benchmark::State& state) { SteadyFrame(state, BuildResults); }
void BM_ListRebuild(benchmark::State& state) {
  Rebuild(state, [&](engine::Engine& e) -> engine::GameObject& { return BuildList(e, state.range(0) != 0); });
}
void BM_ListSteadyFrame(benchmark::State& state) {
  SteadyFrame(state, [&](engine::Engine& e) -> engine::GameObject& { return BuildList(e, state.range(0) != 0); });
}

BENCHMARK(BM_ResultsRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResultsSteadyFrame)->Unit(benchmark::kMicrosecond);
// 0: rows placed by hand; 1: rows in a vertical stack.
BENCHMARK(BM_ListRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListSteadyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
