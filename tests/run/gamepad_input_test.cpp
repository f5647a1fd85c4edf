// A game controller in the whole game scene, through the scripted input source: lanes, jumps and slides
// on edges (a held direction does not repeat), the right trigger as the item bar's firing control,
// Start as the pause, and nothing reaching the runner while it is paused.

#include "data/profile_store_object.h"
#include "engine/input/input_system.h"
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

}  // namespace
}  // namespace results_test
