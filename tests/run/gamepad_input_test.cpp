// A game controller in the whole game scene, through the scripted input source: lanes, jumps and slides
// on edges (a held direction does not repeat), the right trigger as the item bar's firing control,
// Start as the pause, and nothing reaching the runner while it is paused.

#include "data/profile_store_object.h"
#include "engine/input/input_system.h"
#include "engine/input/pad_push.h"
#include "engine/ui/focus_navigation.h"
#include "items/ui/item_bar.h"
#include "results_fixture.h"
#include "run/run_pause.h"

namespace results_test {
namespace {

using engine::PadAxis;
using engine::PadButton;

class GamepadTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    catalogue_ = data::StartupCatalogue();
  }
  void OnStore(data::DataManeger& s) override {
    s.Inventry = s.Deck = {s.AllItemList.at(0)};
    s.InventryItemsCount = s.DeckItemsCount = {3};
  }
  engine::ScriptedInputSource& pad() { return engine_->Service<engine::InputSystem>().script(); }
  run::プレイヤー& runner() { return *director->Player; }
  items::ItemManeger& bar() { return *engine::FindWithTag("ItemManeger")->GetComponent<items::ItemManeger>(); }
  run::RunPause& pause() { return *engine_->Find("PauseCanvas")->GetComponent<run::RunPause>(); }
};

TEST_F(GamepadTest, TheDPadAndTheStickChangeLaneOncePerPush) {
  StartRun();
  ASSERT_EQ(runner().Lane, 1);
  pad().PressPadButton(PadButton::DPadRight);
  Seconds(1.0f);  // held: five lane locks long, yet one move
  EXPECT_EQ(runner().Lane, 2);
  pad().ReleasePadButton(PadButton::DPadRight);
  pad().MovePadAxis(PadAxis::LeftX, -0.9f);
  Seconds(1.0f);
  EXPECT_EQ(runner().Lane, 1);
  pad().MovePadAxis(PadAxis::LeftX, -0.4f);  // still over the release threshold: no new push
  Seconds(0.5f);
  EXPECT_EQ(runner().Lane, 1);
  pad().MovePadAxis(PadAxis::LeftX, 0.0f);
  Frames(1);
  pad().MovePadAxis(PadAxis::LeftX, -1.0f);
  Seconds(0.5f);
  EXPECT_EQ(runner().Lane, 0);
}

TEST_F(GamepadTest, AJumpsAndBSlides) {
  StartRun();
  ASSERT_TRUE(runner().isGrounded());
  pad().PressPadButton(PadButton::A);
  Frames(1);
  EXPECT_FLOAT_EQ(runner().jumppower, runner().jumppowerSetting);
  pad().ReleasePadButton(PadButton::A);
  Seconds(1.5f);  // landed
  ASSERT_TRUE(runner().isGrounded());
  pad().PressPadButton(PadButton::B);
  Frames(1);
  EXPECT_TRUE(runner().isSliding);
}

TEST_F(GamepadTest, TheRightTriggerHoldsTheItemControlUntilTheItemFires) {
  StartRun();
  pad().MovePadAxis(PadAxis::RightTrigger, 1.0f);
  Frames(1);
  EXPECT_TRUE(bar().isTouchCT);
  pad().MovePadAxis(PadAxis::RightTrigger, 0.0f);
  Frames(1);
  EXPECT_FALSE(bar().isTouchCT);
  pad().MovePadAxis(PadAxis::RightTrigger, 1.0f);
  Seconds(store->Deck.at(0)->GetCoolTime() + 0.5f);
  EXPECT_EQ(store->DeckItemsCount.at(0), 2);  // fired once
}

TEST_F(GamepadTest, StartPausesAndNothingReachesThePausedRunner) {
  StartRun();
  pad().PressPadButton(PadButton::Start);
  Frames(1);
  ASSERT_EQ(pause().state(), run::RunPause::State::Paused);
  pad().ReleasePadButton(PadButton::Start);
  pad().PressPadButton(PadButton::DPadLeft);
  pad().PressPadButton(PadButton::A);
  pad().MovePadAxis(PadAxis::RightTrigger, 1.0f);
  Seconds(1.0f);
  EXPECT_EQ(runner().Lane, 1);
  EXPECT_EQ(runner().jumppower, 0.0f);
  EXPECT_FALSE(bar().isTouchCT);
  pad().PressPadButton(PadButton::Start);  // Start again: the count-down back
  Frames(1);
  EXPECT_EQ(pause().state(), run::RunPause::State::CountingDown);
}

// ---- the results ----

class ResultsGamepadTest : public GamepadTest {
 protected:
  void Pad(PadButton button) { test_support::PushPadButton(*engine_, button, kFrame); }
  [[nodiscard]] std::string Focused() {
    auto* f = engine_->Service<engine::ui::FocusNavigation>().focused();
    return f != nullptr ? f->gameObject().name() : "-";
  }
};

TEST_F(ResultsGamepadTest, TheFocusStartsOnTheContinueMovesToTheWayBackAndAPressesIt) {
  StartRun();
  LoseAndShowResults(0.0f, 0, true);  // no experience: the continue is usable at once
  Seconds(0.5f);
  Pad(PadButton::DPadDown);  // shows the focus
  EXPECT_EQ(Focused(), "ContinueButton");
  Pad(PadButton::DPadDown);
  EXPECT_EQ(Focused(), "BackButton");
  Pad(PadButton::DPadDown);
  EXPECT_EQ(Focused(), "BackButton") << "the bottom of the panel";
  pad().PressPadButton(PadButton::A);
  EXPECT_TRUE(RunUntil([&] { return engine_->currentSceneName() == "Lobby"; })) << "Back let the lobby in";
}

TEST_F(ResultsGamepadTest, APlayerMashingAThroughTheCrashPressesNothingOnTheResultsUnseen) {
  StartRun();
  (void)engine_->Service<engine::ui::FocusNavigation>();  // as after the lobby, where it began
  Pad(PadButton::A);  // a jump in the run; the focus will be shown on the next screen
  Lose(0.0f, 0);
  Seconds(0.5f);
  pad().PressPadButton(PadButton::A);  // held through the moment the results come up
  Seconds(1.0f);
  ASSERT_TRUE(director->GameOverPanel->activeSelf());
  int presses = 0;
  for (engine::ui::Button* b : {continueButton(), &backButton()})
    if (b != nullptr) b->onClick.AddListener(*b, [&presses] { ++presses; });
  pad().ReleasePadButton(PadButton::A);
  Frames(1);
  pad().PressPadButton(PadButton::A);  // pressed again, at once
  Frames(2);
  EXPECT_EQ(presses, 0) << Focused();
  EXPECT_EQ(engine_->currentSceneName(), "NewGame");
  pad().ReleasePadButton(PadButton::A);
  Seconds(0.5f);
  Pad(PadButton::A);  // a moment later it is meant
  EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace results_test
