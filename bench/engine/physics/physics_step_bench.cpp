// Cost of one physics step of a busy track: 1,000 colliders (ground tiles, obstacles, coin triggers),
// 200 of them scrolling every step, 10 ray casts and one character move per step, then the physics-step
// phase (sync and trigger contacts).

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"

namespace {

constexpr int kColliders = 1000;
constexpr int kMoving = 200;
constexpr int kRays = 10;

struct CoinCounter : engine::Behaviour {
  void OnTriggerEnter(engine::GameObject&) override { ++coins; }
  long coins = 0;
};

struct Track {
  engine::Engine engine;
  std::vector<engine::GameObject*> moving;
  engine::CharacterController* mover = nullptr;
  engine::GameObject* runner = nullptr;
  CoinCounter* counter = nullptr;

  Track() {
    engine::Log::SetEcho(false);
    int made = 0;
    // Ground tiles and static scenery along the track.
    for (; made < kColliders - kMoving; ++made) {
      engine::GameObject& o = engine.CreateObject("Static");
      const float z = static_cast<float>(made % 400) * 0.5f - 20.0f;
      const float x = static_cast<float>(made / 400) * 3.5f - 3.5f;
      o.transform().SetPosition({x, -0.5f, z});
      o.AddComponent<engine::BoxCollider>(glm::vec3(3.5f, 1.0f, 0.5f));
    }
    // Rows of obstacles and coins that scroll; every other one a coin trigger. Coins use every lane and
    // pass through the runner (contacts); obstacles keep to the other two lanes (one in the runner's
    // lane would end the run).
    for (int i = 0; i < kMoving; ++i, ++made) {
      const bool coin = i % 2 != 0;
      engine::GameObject& o = engine.CreateObject(coin ? "Coin" : "Obstacle");
      const float lane = coin ? static_cast<float>(i % 3) * 3.5f - 3.5f : static_cast<float>(i % 4 / 2) * 3.5f;
      o.transform().SetPosition({lane, 1.0f, static_cast<float>(i) * 0.45f});
      if (coin) {
        o.AddComponent<engine::SphereCollider>(0.5f).SetIsTrigger(true);
      } else {
        o.AddComponent<engine::BoxCollider>(glm::vec3(1.0f, 1.0f, 0.3f));
      }
      moving.push_back(&o);
    }
    runner = &engine.CreateObject("Runner");
    runner->SetLayer(engine::physics::kIgnoreRaycastLayer);
    runner->transform().SetPosition({-3.5f, 0.0f, 0.0f});
    runner->transform().SetLocalScale(glm::vec3(5.0f));
    mover = &runner->AddComponent<engine::CharacterController>(0.07f, 0.24f, glm::vec3(0, 0.125f, 0));
    counter = &runner->AddComponent<CoinCounter>();
  }

  void Step(float dz) {
    for (engine::GameObject* o : moving) {
      glm::vec3 p = o->transform().position();
      p.z -= dz;
      if (p.z < -20.0f) p.z += 90.0f;
      o->transform().SetPosition(p);
    }
    const glm::vec3 feet = runner->transform().position();
    for (int r = 0; r < kRays; ++r) {
      const glm::vec3 dir = r % 3 == 0 ? glm::vec3(0, -1, 0) : r % 3 == 1 ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
      benchmark::DoNotOptimize(engine::Physics::Raycast(feet + glm::vec3(0, 1.1f, 0), dir, 3.5f));
    }
    mover->Move({0, -0.2f, 0});
    engine::PhysicsWorld::Of(engine).Step();
  }
};

void BM_PhysicsStep_Track(benchmark::State& state) {
  Track track;
  for (int i = 0; i < 10; ++i) track.Step(0.2f);
  const long before = track.counter->coins;
  for (auto _ : state) track.Step(0.2f);
  state.counters["colliders"] = static_cast<double>(engine::PhysicsWorld::Of(track.engine).takingPartCount());
  state.counters["contacts/step"] =
      benchmark::Counter(static_cast<double>(track.counter->coins - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStep_Track)->Unit(benchmark::kMicrosecond);

// The same step with nothing moving: the price of catching up with the scene when nothing changed.
void BM_PhysicsStep_TrackStill(benchmark::State& state) {
  Track track;
  for (int i = 0; i < 10; ++i) track.Step(0.0f);
  for (auto _ : state) track.Step(0.0f);
}
BENCHMARK(BM_PhysicsStep_TrackStill)->Unit(benchmark::kMicrosecond);

// One catch-up with the scene when nothing moved: what every ray cast and character move pays first.
void BM_SyncTransforms_Still(benchmark::State& state) {
  Track track;
  track.Step(0.0f);
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(track.engine);
  for (auto _ : state) physics.SyncTransforms();
}
BENCHMARK(BM_SyncTransforms_Still)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
