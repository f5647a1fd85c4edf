#pragma once
// The real "Lobby" scene over the profile store, the shipped configuration and the embedded back end
// (in the test's own data folder, empty, so the player is number one), stepped in frames of 0.02 s
// (one physics step per frame) where the tests count time; waits for the back end or the advertising
// stand-in run 1/60 s frames until done (RunUntil). The game scene is a stand-in that only records that it came in.

#include <gtest/gtest.h>

#include <string>

#include "data/ranking_fixture.h"
#include "engine/core/config.h"
#include "engine/core/settings.h"
#include "lobby/lobby_maneger.h"
#include "scenes/lobby_scene.h"

namespace lobby_test {

class LobbyTest : public test_support::StoreOverBackend {
 protected:
  static constexpr float kFrame = 0.02f;

  void SetUp() override {
    StoreOverBackend::SetUp();
    engine::Config::Override("ads.loadLatencySeconds", 0.0);
  }

  // A new process (engine and store) that opens the lobby; the settings survive from the last one.
  data::DataManeger& Open(bool autoplay = false) {
    store = &Start();
    store->username = "Tester";
    OnEngine(*engine_);
    engine_->RegisterScene("Lobby", autoplay ? scenes::BuildLobbyWithAutoplay : scenes::BuildLobby);
    engine_->RegisterScene("NewGame", [](engine::Engine& e) -> engine::SceneBuild {
      e.CreateObject("GameStandIn");
      co_return;
    });
    EXPECT_TRUE(engine_->LoadSceneNow("Lobby"));
    engine::GameObject* object = engine_->Find("LobbyManeger");
    EXPECT_NE(object, nullptr);
    lobby = object != nullptr ? object->GetComponent<lobby::LobbyManeger>() : nullptr;
    return *store;
  }
  // Opens the lobby and waits for the rank (a minute of real time at most: the back end answers on
  // its own thread).
  data::DataManeger& OpenReady() {
    Open();
    EXPECT_TRUE(RunUntil([&] { return lobby->rankArrived(); })) << "no rank";
    return *store;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kFrame);
  }
  [[nodiscard]] bool InTheGame() const { return engine_->currentSceneName() == "NewGame"; }
  [[nodiscard]] static bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
  }

  // Called on every new engine before the lobby is built (window tests draw into their window).
  virtual void OnEngine(engine::Engine& engine) { (void)engine; }

  data::DataManeger* store = nullptr;
  lobby::LobbyManeger* lobby = nullptr;
};

}  // namespace lobby_test
