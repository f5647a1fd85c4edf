// The run's pause in the whole game scene, over a real profile store: what pauses it, what stops while
// it is paused (the track, the runner's input, the items) and what does not (the energy clock, the
// settings saves), the count-down back into play, and the way to the lobby through the results.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/profile_store_object.h"
#include "data/save_records.h"
#include "engine/core/background_saves.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "run/run_pause.h"
#include "results_fixture.h"

namespace results_test {
namespace {

using State = run::RunPause::State;

class RunPauseTest : public ResultsTest {
 public:
  void StartRun() {
    ResultsTest::StartRun();
    pause = engine_->Find("PauseCanvas")->GetComponent<run::RunPause>();
  }
  engine::ScriptedInputSource& script() { return engine_->Service<engine::InputSystem>().script(); }
  engine::AudioSource& music() { return *engine::FindWithTag("GameBGM")->GetComponent<engine::AudioSource>(); }
  // Saves reach the disk on a writer thread: look once those made so far are there.
  bool SettingsFileExists() {
    engine::WaitForBackgroundSaves();
    return std::filesystem::exists(File(data::kSettingsFile));
  }
  void RemoveSettingsFile() {
    engine::WaitForBackgroundSaves();
    std::filesystem::remove(File(data::kSettingsFile));
  }
  void PauseByKey() {
    script().TapKey(engine::Key::Escape);
    Frames(1);
    ASSERT_EQ(pause->state(), State::Paused);
  }

  run::RunPause* pause = nullptr;
};

TEST_F(RunPauseTest, EachWayOfPausingStopsTheTrackAndShowsThePanel) {
  const std::vector<std::pair<const char*, std::function<void(RunPauseTest&)>>> ways = {
      {"Escape", [](RunPauseTest& t) { t.script().TapKey(engine::Key::Escape); }},
      {"P", [](RunPauseTest& t) { t.script().TapKey(engine::Key::P); }},
      {"focus lost", [](RunPauseTest& t) { t.script().LoseFocus(); }},
      {"background", [](RunPauseTest& t) { t.script().EnterBackground(); }},
      {"pause button", [](RunPauseTest& t) { t.pause->pauseButton->Press(); }},
  };
  for (const auto& [name, way] : ways) {
    SCOPED_TRACE(name);
    StartRun();
    ASSERT_EQ(pause->state(), State::Playing);
    const float volume = music().volume();
    way(*this);
    Frames(1);
    ASSERT_EQ(pause->state(), State::Paused);
    const float score = director->Score;
    const size_t rows = director->MoveObjects.size();
    Seconds(2.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(director->Score, score);
    EXPECT_EQ(director->MoveObjects.size(), rows);
    EXPECT_TRUE(pause->window->activeSelf());
    EXPECT_TRUE(pause->dimmer->activeSelf());
    EXPECT_LT(music().volume(), volume);
    EXPECT_FALSE(pause->pauseButton->interactable());
  }
}

TEST_F(RunPauseTest, TheResultsDoNotPause) {
  StartRun();
  LoseAndShowResults(120.0f, 4);
  script().TapKey(engine::Key::Escape);
  script().LoseFocus();
  Frames(1);
  EXPECT_EQ(pause->state(), State::Playing);
  EXPECT_FALSE(pause->pauseButton->interactable());
  EXPECT_FALSE(pause->dimmer->activeSelf());
}

TEST_F(RunPauseTest, ResumeCountsThreeTwoOneOnRealTimeThenPlaysOn) {
  StartRun();
  const float volume = music().volume();
  PauseByKey();
  Seconds(1.0f);
  pause->Resume();
  const float score = director->Score;
  std::vector<std::string> shown;
  while (pause->state() == State::CountingDown) {
    if (pause->countdown->gameObject().activeSelf() &&
        (shown.empty() || shown.back() != pause->countdown->text()))
      shown.push_back(pause->countdown->text());
    EXPECT_EQ(director->Score, score);
    EXPECT_FALSE(pause->window->activeSelf());
    Frames(1);
    ASSERT_LT(shown.size(), 4u);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(music().volume(), volume);
  EXPECT_FALSE(pause->dimmer->activeSelf());
  EXPECT_FALSE(pause->countdown->gameObject().activeSelf());
  Seconds(0.5f);
  EXPECT_GT(director->Score, score);
}

TEST_F(RunPauseTest, NoLaneChangeWhilePausedNorDuringTheCountdown) {
  StartRun();
  PauseByKey();
  run::プレイヤー& runner = *director->Player;
  const int lane = runner.Lane;
  script().PressKey(engine::Key::D);
  Seconds(1.0f);
  EXPECT_EQ(runner.Lane, lane);
  pause->Resume();
  Seconds(2.5f);
  EXPECT_EQ(runner.Lane, lane);
  Seconds(0.7f);  // played on: the held key reaches the runner again
  EXPECT_NE(runner.Lane, lane);
}

TEST_F(RunPauseTest, LobbyEndsTheRunAsALossAndTheResultsBackBanksItsCoins) {
  StartRun();
  director->CountCoin = 37;
  PauseByKey();
  const int coins = store->GetCoin();
  pause->Lobby();
  EXPECT_EQ(pause->state(), State::Playing);
  EXPECT_FALSE(pause->dimmer->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(director->Speed, 0.0f);
  EXPECT_FALSE(director->Player->enabled());
  Seconds(1.6f);
  ASSERT_TRUE(director->GameOverPanel->activeSelf());
  EXPECT_EQ(director->GOCoinCount->text(), "37");
  backButton().Press();
  EXPECT_EQ(store->GetCoin(), coins + 37);
}

TEST_F(RunPauseTest, TheEnergyClockAndTheSettingsSaveGoOnWhilePaused) {
  StartRun();
  store->AddEnergy(-2);
  Frames(1);  // the clock starts below the cap
  const int energy = store->GetEnergy();
  PauseByKey();
  EXPECT_TRUE(SettingsFileExists());  // saved as the pause began
  clock_->Advance(std::chrono::hours(3));
  Frames(3);
  EXPECT_GT(store->GetEnergy(), energy);

  RemoveSettingsFile();
  Seconds(119.0f);
  EXPECT_FALSE(SettingsFileExists());
  Seconds(1.5f);
  EXPECT_TRUE(SettingsFileExists());  // 120 s of real time, with the game clock stopped
}

TEST_F(RunPauseTest, GoingToTheBackgroundSavesTheSettingsAtOnceEvenWhenAlreadyPaused) {
  StartRun();
  PauseByKey();
  RemoveSettingsFile();
  script().EnterBackground();
  Frames(1);
  EXPECT_TRUE(SettingsFileExists());
  EXPECT_EQ(pause->state(), State::Paused);
}

// A deck to fire from: the item bar's charge must not run out while the run is paused.
class RunPauseItemsTest : public RunPauseTest {
 protected:
  void SetUp() override {
    RunPauseTest::SetUp();
    catalogue_ = data::StartupCatalogue();
  }
  void OnStore(data::DataManeger& s) override {
    s.Inventry = s.Deck = {s.AllItemList.at(0), s.AllItemList.at(1)};
    s.InventryItemsCount = s.DeckItemsCount = {3, 2};
  }
  int UnitsLeft() {
    int left = 0;
    for (int n : store->DeckItemsCount) left += n;
    return left;
  }
};

TEST_F(RunPauseItemsTest, NoItemFiresWhilePausedEvenWithTheControlHeld) {
  StartRun();
  engine::GameObject* fire = engine_->Find("FireControl");
  ASSERT_NE(fire, nullptr);
  script().PressPointer(fire->GetComponent<engine::ui::RectTransform>()->position(), engine::PointerDevice::Touch);
  Frames(1);
  PauseByKey();
  float longest = 0.0f;
  for (const items::ItemRef& item : store->Deck) longest = std::max(longest, item->GetCoolTime());
  Seconds(longest * 12.0f + 1.0f);  // longer than the charge even at the bar's slow motion
  EXPECT_EQ(UnitsLeft(), 5);
}

}  // namespace
}  // namespace results_test
