#pragma once
// A straight piece of track for the run's tests: the static ground, the scene's runner on lane 1 and a
// pool holding the scene's templates, with a director named "マネージャー" that the test drives.
// The director's Start is not run (it is added disabled), so nothing spawns or scrolls unless a test
// says so: Scroll moves the spawned objects the way the director does.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "run/object_pool.h"
#include "run/run_director.h"
#include "run/runner.h"
#include "scenes/track_templates.h"

class TrackTest : public ::testing::Test {
 protected:
  TrackTest() {
    engine::Log::SetEcho(false);
    engine::Log::ClearCaptured();
    engine::GameObject& ground = engine.CreateObject("GroundCollider");
    ground.AddComponent<engine::BoxCollider>(glm::vec3(14.0f, 1.0f, 150.0f), glm::vec3(0.0f, -0.5f, 45.0f));

    engine::GameObject& directorObject = engine.CreateObject("マネージャー");
    directorObject.SetTag("Manager");
    director = &directorObject.AddComponent<run::マネージャー>();
    director->SetEnabled(false);
    engine::GameObject& poolObject = engine.CreateObject("ObjecPool");
    pool = &poolObject.AddComponent<run::ObjecPool>();
    for (const engine::Prefab& t : scenes::TrackTemplates(scenes::MakeTrackArt())) pool->pools.push_back({{}, t});
    director->objecPool = pool;
    director->ObjectsSetNo = scenes::ObjectsSetNo();
    director->CoinSetNo = scenes::kCoinSetPool;
    director->BreakFxNo = scenes::kBreakFxPool;
    director->CoinText = directorObject.AddComponent<engine::ui::Text>();

    runnerObject = &scenes::BuildRunner(engine, scenes::MakeTrackArt());
    runner = runnerObject->GetComponent<run::プレイヤー>();
    director->Player = runner;
    // Let it settle on the ground.
    Step(10);
  }

  void Step(int frames = 1, float seconds = 0.02f) {
    for (int i = 0; i < frames; ++i) engine.Frame(seconds);
  }

  engine::GameObject& Spawn(int poolNumber, float z, int lane = 1) {
    engine::GameObject& o = pool->InsObject(poolNumber, glm::vec3(3.5f * static_cast<float>(lane - 1), 0.0f, z),
                                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    director->MoveObjects.emplace_back(o);
    return o;
  }

  // Moves every spawned object towards the runner as the director does for one frame.
  void Scroll(float speed, float seconds) {
    for (const auto& ref : director->MoveObjects)
      if (ref) ref->transform().Translate(glm::vec3(0.0f, 0.0f, -speed * seconds));
  }

  // Back to the start: nothing on the track, the runner standing on lane 1 and running again.
  void ResetTrack() {
    for (const auto& ref : director->MoveObjects)
      if (ref) pool->DesObject(*ref);
    director->MoveObjects.clear();
    runner->SetEnabled(true);
    runnerObject->GetComponent<engine::CharacterController>()->SetEnabled(true);
    runner->EndSlide();
    runner->jumppower = 0.0f;
    runner->Lane = 1;
    runner->move = glm::vec3(0.0f);
    runnerObject->transform().SetPosition(glm::vec3(0.0f));
    runnerObject->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Step(10);
  }

  [[nodiscard]] bool lost() const { return !runner->enabled(); }

  engine::Engine engine;
  run::マネージャー* director = nullptr;
  run::ObjecPool* pool = nullptr;
  engine::GameObject* runnerObject = nullptr;
  run::プレイヤー* runner = nullptr;
};
