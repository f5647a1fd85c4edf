/*
 * Runs one beacon object that exercises delayed calls, a tween and a routine side by side and logs
 * the outcome. Start sets all of them going; Blink and Laps raise two counters, which Report reads
 * once.
 */
#include "scenes/demo_scene.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"

namespace scenes {
namespace {

// A beacon that blinks by delayed calls, drifts by a tween and counts its laps in a routine.
class Beacon : public engine::Behaviour {
 public:
  const engine::Operations& operations() const override {
    // These names are the strings Start passes to InvokeRepeating and Invoke, so renaming one
    // means changing both places.
    static const engine::Operations table{{"Blink", engine::Op(&Beacon::Blink)},
                                          {"Report", engine::Op(&Beacon::Report)}};
    return table;
  }

  void Awake() override { engine::Log::Info("demo: beacon awake"); }
  void Start() override {
    engine::Log::Info("demo: beacon started");
    InvokeRepeating("Blink", 0.5f, 0.5f);
    // By 5 s, with a blink every 0.5 s and a lap every second, the report shows about 10 blinks
    // and 5 laps.
    Invoke("Report", 5.0f);
    engine::tween::Move(gameObject(), {0, 2, 10}, 3.0f).SetEase(engine::Ease::InOutBack).OnComplete([] {
      engine::Log::Info("demo: drift finished");
    });
    StartCoroutine(Laps());
  }

 private:
  void Blink() { ++blinks_; }
  void Report() {
    engine::Log::Info("demo: " + std::to_string(blinks_) + " blinks and " + std::to_string(laps_) +
                      " laps at " + std::to_string(engine::Time::time()) + " s");
  }
  engine::Routine Laps() {
    while (true) {
      co_await engine::WaitForSeconds(1.0f);
      ++laps_;
    }
  }

  int blinks_ = 0;
  int laps_ = 0;
};

}  // namespace

engine::SceneBuild BuildDemo(engine::Engine& engine) {
  engine::GameObject& beacon = engine.CreateObject("Beacon");
  co_yield 0.5f;
  beacon.AddComponent<Beacon>();
}

}  // namespace scenes
