// One headless frame of a busy scene: 2,000 behaviours, 500 pending delayed calls, 500 running
// routines and 500 tweens. Reports the time per behaviour and the heap allocations per frame.
#include <benchmark/benchmark.h>

#include "common/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"

namespace {

class Spinner : public engine::Behaviour {
 public:
  const engine::Operations& operations() const override {
    static const engine::Operations table{{"Tick", engine::Op(&Spinner::Tick)}};
    return table;
  }
  void Update() override { transform().Rotate({0, 1, 0}, 1.0f); }
  void Tick() { ++ticks_; }
  engine::Routine Pulse() {
    while (true) co_await engine::WaitForSeconds(0.25f);
  }

 private:
  int ticks_ = 0;
};

void BM_BusyFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine e;
  for (int i = 0; i < 2000; ++i) {
    engine::GameObject& o = e.CreateObject("spinner");
    auto& s = o.AddComponent<Spinner>();
    if (i < 500) {
      s.InvokeRepeating("Tick", 1000.0f, 1.0f);  // pending for the whole run
      s.StartCoroutine(s.Pulse());
      // Long tweens that keep running through the measurement.
      engine::tween::Move(o, {0, 0, 1000}, 100000.0f);
    }
  }
  for (int i = 0; i < 120; ++i) e.Frame(1.0f / 60.0f);  // warm up: every container at its size

  long frames = 0;
  const long before = bench::AllocationCount();
  for (auto _ : state) {
    e.Frame(1.0f / 60.0f);
    ++frames;
  }
  const long allocations = bench::AllocationCount() - before;
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(frames) * 2000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["pending_calls"] = static_cast<double>(e.pendingCallCount());
  state.counters["routines"] = static_cast<double>(e.routineCount());
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
