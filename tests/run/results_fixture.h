#pragma once
// The game scene "NewGame" as the game builds it (results screen and advert controllers included),
// over a fresh data folder with the shipped configuration, the profile store woken as the boot scene
// makes it, and a stand-in "Lobby" to go back to. The advertising stand-in answers at once.
//
// A run is lost here the way the runner loses it (runner, flick reader and collision shape off, then
// "GameOver" to the director), with the score and coins a test chooses.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "data/profile_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/core/config.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "run/run_director.h"
#include "run/runner.h"
#include "scenes/game_scene.h"

namespace results_test {

constexpr float kFrame = 1.0f / 60.0f;

class ResultsTest : public test_support::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    engine::Settings::Close();
    engine::Config::Load(engine::Paths::AssetsFolder() + "/config.json");
    engine::Config::Override("ads.loadLatencySeconds", 0.0);
  }
  void TearDown() override {
    engine_.reset();
    engine::Settings::Close();
    ProfileTest::TearDown();
  }

  // A new process: the store over the data folder, then the game scene, 2.8 s in (the run has begun).
  void StartRun() {
    store = &Start();
    OnStore(*store);
    OnEngine(*engine_);
    engine_->RegisterScene("NewGame", scenes::BuildNewGame);
    engine_->RegisterScene("Lobby", LobbyBuilder());
    ASSERT_TRUE(engine_->LoadSceneNow("NewGame"));
    director = engine_->Find("マネージャー")->GetComponent<run::マネージャー>();
    Seconds(2.8f);
  }

  // For fixtures that give the engine more before the scene is built (a window's renderer).
  virtual void OnEngine(engine::Engine&) {}
  // For fixtures that set up the profile before the run takes its deck from it.
  virtual void OnStore(data::DataManeger&) {}
  // The scene to go back to: a stand-in unless a fixture wants the game's own.
  virtual engine::SceneBuilder LobbyBuilder() {
    return [](engine::Engine& e) -> engine::SceneBuild {
      e.CreateObject("LobbyStandIn");
      co_return;
    };
  }

  // Loses the run as the runner does, with this score and these coins.
  void Lose(float score, int coins) {
    director->Score = score;
    director->CountCoin = coins;
    run::プレイヤー& runner = *director->Player;
    if (director->cc) director->cc->SetEnabled(false);
    runner.SetEnabled(false);
    director->gameObject().SendMessage("GameOver");
  }

  // Lost, and 1.5 s later the results are up.
  void LoseAndShowResults(float score, int coins) {
    Lose(score, coins);
    Seconds(1.5f);
    ASSERT_TRUE(director->GameOverPanel->activeSelf());
  }

  // Lost, and the results up 1.5 s later with the continue offered or withheld: the generator is seeded
  // once the last row of the run has been drawn, so the offer is the results' own draw.
  void LoseAndShowResults(float score, int coins, bool offerContinue) {
    Lose(score, coins);
    Seconds(0.5f);
    (void)SeedThat(offerContinue);
    Seconds(1.0f);
    ASSERT_TRUE(director->GameOverPanel->activeSelf());
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kFrame);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // Frames until `done` holds, sleeping a little between them for the SDK's and the back end's
  // threads; false after a minute of real time (a bound for broken builds, not a speed requirement).
  bool RunUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      engine_->Frame(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // The same seed draws the same continue offer: whether this seed's draw withholds the continue.
  bool SeedWithholdsContinue(std::uint32_t seed) {
    engine::Random::Seed(seed);
    const bool withheld = engine::Random::Range(0, 4) == 1;
    engine::Random::Seed(seed);
    return withheld;
  }
  // A seed whose draw offers the continue, or withholds it.
  std::uint32_t SeedThat(bool offers) {
    for (std::uint32_t seed = 1;; ++seed)
      if (SeedWithholdsContinue(seed) != offers) return seed;
  }

  engine::ui::Slider& bar() { return *director->XPBar->GetComponent<engine::ui::Slider>(); }
  [[nodiscard]] std::string xpText() const { return director->XPText->text(); }
  engine::ui::Button* continueButton() {
    return director->ContinueButton ? director->ContinueButton->GetComponent<engine::ui::Button>() : nullptr;
  }
  engine::ui::Button& backButton() { return *director->BackButton->GetComponent<engine::ui::Button>(); }
  engine::ui::RectTransform& rectOf(const engine::Ref<engine::GameObject>& o) {
    return *o->GetComponent<engine::ui::RectTransform>();
  }
  static int LogCount(const std::string& text) {
    int n = 0;
    for (const auto& line : engine::Log::Captured()) n += line.text == text;
    return n;
  }

  data::DataManeger* store = nullptr;
  run::マネージャー* director = nullptr;
};

}  // namespace results_test
