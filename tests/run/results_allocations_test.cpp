// The game scene's steady moments take no heap: a level-up of the results after the first (its plate,
// fill and rewards tweens), and the King item fired again in the run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/allocation_counter.h"
#include "content/sound_bank.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "results_fixture.h"
#include "items/ui/effect_timers.h"
#include "run/results_autoplay.h"
#include "run/runner.h"

namespace results_test {
namespace {

class ResultsAllocationsTest : public ResultsTest {
 protected:
  // The run as a headless game has it: no log capture for tests, no drawing, and the music (made on a
  // thread of its own) done before anything is counted.
  void StartQuietRun() {
    engine::Log::SetCapture(false);
    StartRun();
    engine_->Service<engine::render::RenderSystem>().SetDrawUnseenFrames(false);
    (void)content::SoundBank::Get();
  }
  void TearDown() override {
    engine::Log::SetCapture(true);
    ResultsTest::TearDown();
  }
};

TEST_F(ResultsAllocationsTest, ASecondLevelUpOfTheResultsAllocatesNothing) {
  StartQuietRun();
  LoseAndShowResults(600.0f, 0, false);  // 120 experience from level 0: two level-ups
  ASSERT_TRUE(RunUntil([&] { return director->レベルアップコンテニュー待ち; }));
  Seconds(1.5f);
  director->LevelUPContinue();
  Frames(1);
  const long before = app::AllocationCount();
  for (int i = 0; i < 600 && !director->レベルアップコンテニュー待ち; ++i) Frames(1);
  ASSERT_TRUE(director->レベルアップコンテニュー待ち);
  Seconds(1.5f);  // its plate drops in, the picture fills, the rewards grow
  director->LevelUPContinue();
  Frames(30);
  EXPECT_EQ(app::AllocationCount() - before, 0);
  EXPECT_EQ(director->LUPLevelText->text(), "2");
}

// The bot's hand on the results taps a second level-up's OK as it did the first.
TEST_F(ResultsAllocationsTest, TheHandTappingASecondLevelUpsOkAllocatesNothing) {
  StartQuietRun();
  run::AttachResultsAutoplay(*engine_, {});
  LoseAndShowResults(600.0f, 0, false);  // two level-ups
  const auto levelUp = [&] { return director->レベルアップコンテニュー待ち; };
  ASSERT_TRUE(RunUntil(levelUp));
  ASSERT_TRUE(RunUntil([&] { return !levelUp(); })) << "the hand closes the first";
  const long before = app::AllocationCount();
  ASSERT_TRUE(RunUntil(levelUp));
  ASSERT_TRUE(RunUntil([&] { return !levelUp(); })) << "and the second";
  const long made = app::AllocationCount() - before;
  EXPECT_EQ(made, 0);
  EXPECT_EQ(director->LUPLevelText->text(), "2");
}

// The King item fired again in a run: its speed and its end a few seconds later.
TEST_F(ResultsAllocationsTest, TheKingItemFiredAgainAllocatesNothing) {
  StartQuietRun();
  auto* runner = engine_->Find("Player")->GetComponent<run::プレイヤー>();
  ASSERT_NE(runner, nullptr);
  const float kingSeconds = run::プレイヤー::KingItemTime;
  run::プレイヤー::KingItemTime = 0.2f;
  const float speed = director->PlusSpeed;
  runner->UseKingItem();
  Seconds(0.5f);
  const long before = app::AllocationCount();
  runner->UseKingItem();
  Frames(2);
  const bool fast = director->PlusSpeed > speed;
  Seconds(0.5f);
  const long made = app::AllocationCount() - before;
  run::プレイヤー::KingItemTime = kingSeconds;
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(fast);
  EXPECT_EQ(director->PlusSpeed, speed) << "the King's speed ended with it";
}

// The first item fired in a run shows its timer on the effect strip: one made with the scene.
TEST_F(ResultsAllocationsTest, TheFirstTimerOnTheEffectStripIsOneMadeWithTheScene) {
  StartQuietRun();
  auto* strip = engine_->FindWithTag("EffectTimeManeger")->GetComponent<items::EffectTimeManeger>();
  ASSERT_NE(strip, nullptr);
  const std::uint64_t before = engine_->objectsMade();
  strip->AddItem(items::ItemPicture{"crown", {250, 200, 40}, {120, 80, 10}, {255, 255, 255}}, 0.5f);
  strip->AddItem(items::ItemPicture{"magnet", {200, 80, 40}, {40, 40, 60}, {255, 255, 255}}, 0.3f);
  Frames(2);
  EXPECT_EQ(engine_->objectsMade() - before, 0u);
  int shown = 0;
  for (const auto& timer : strip->objs) shown += timer && timer->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 2);
  Seconds(0.6f);
  for (const auto& timer : strip->objs) EXPECT_FALSE(timer && timer->activeSelf()) << "its time is up";
}

}  // namespace
}  // namespace results_test
