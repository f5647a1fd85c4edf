// The effect strip and the King button: timers that fill from full and vanish when their time is up,
// reusing ended instances, and the King button's cool-down on game time.

#include "items/ui/effect_timers.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "items/ui/king_button.h"
#include "run_items_fixture.h"

namespace {

using test_support::RunItemsTest;

// Every test here begins with a run already started, and then adds timers to the strip by hand.
// KingButtonTest leaves the start to its tests because they differ in the second argument.
class EffectStripTest : public RunItemsTest {
 protected:
  void SetUp() override {
    RunItemsTest::SetUp();
    StartRun({});
  }
  items::EffectTimeManeger& strip() { return *ui.strip; }
  engine::ui::Image& Fill(size_t i) { return *strip().FillImage.at(i); }
  // Gives a timer's place among the children of timearea, which can differ from its index in objs.
  // A timer that is not a child gives the number of children.
  size_t SiblingIndex(size_t i) {
    const auto& siblings = strip().timearea->transform().children();
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), &strip().objs[i]->transform()) - siblings.begin());
  }
};

TEST_F(EffectStripTest, ATimerShowsFullFirstAndHidesOnThePassItsTimeRunsOutWithoutShowingEmpty) {
  strip().AddItem(test_support::RunItemsTest::Make(1, 1.0f, 2.0f, "magnet")->GetIcon(), 2.0f);
  std::vector<float> fills;
  // The limit of 12 lies above the 8 passes expected, so a timer that never ends fails the
  // comparison instead of looping forever.
  for (int pass = 0; pass < 12 && strip().objs[0]->activeSelf(); ++pass) {
    Frames(1);
    // Read after the frame even when that frame hid the timer, which is how the final 0.125 gets
    // recorded. Each step is 0.25 / 2.0 = 0.125.
    fills.push_back(Fill(0).fillAmount());
  }
  // Frames of 0.25 s: 8 passes, the last one sets 0.125 and hides it.
  EXPECT_EQ(fills, (std::vector<float>{1.0f, 0.875f, 0.75f, 0.625f, 0.5f, 0.375f, 0.25f, 0.125f}));
  EXPECT_FALSE(strip().objs[0]->activeSelf());
}

TEST_F(EffectStripTest, TwoItemsFiredTogetherStandSideBySideTheLaterLast) {
  const items::ItemPicture a{"magnet", {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, b{"drill", {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
  strip().AddItem(a, 3.0f);
  Frames(2);
  strip().AddItem(b, 3.0f);
  ASSERT_EQ(strip().objs.size(), 3u) << "the timers made with the strip, none more";
  EXPECT_LT(SiblingIndex(0), SiblingIndex(1));
  Frames(1);
  EXPECT_EQ(ShownTimers(), 2);
}

TEST_F(EffectStripTest, AnEndedTimerIsReusedAndMovedToTheEnd) {
  const items::ItemPicture icon{"magnet", {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
  strip().AddItem(icon, 0.5f);
  strip().AddItem(icon, 5.0f);
  strip().AddItem(icon, 5.0f);
  // Three frames are 0.75 s: enough to end the 0.5 s timer, while the two 5 s timers still run.
  // The ended one is then the only one free for the next item.
  Frames(3);
  ASSERT_FALSE(strip().objs[0]->activeSelf());
  const engine::GameObject* ended = strip().objs[0].get();

  strip().AddItem(icon, 4.0f);
  EXPECT_EQ(strip().objs.size(), 3u);
  EXPECT_EQ(strip().objs[0].get(), ended);
  EXPECT_TRUE(ended->activeSelf());
  // The timer keeps index 0 in objs and in the time arrays; only its place among the siblings
  // changes, to the last of 0, 1 and 2.
  EXPECT_EQ(SiblingIndex(0), 2u);
  EXPECT_FLOAT_EQ(strip().EffactMaxTime[0], 4.0f);
  EXPECT_FLOAT_EQ(strip().elapsedtime[0], 4.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(Fill(0).fillAmount(), 1.0f);
}

class KingButtonTest : public RunItemsTest {
 protected:
  [[nodiscard]] bool usable() const { return ui.kingPress->interactable(); }
  [[nodiscard]] float cover() const { return ui.king->King_CoolTimeCover->fillAmount(); }
};

TEST_F(KingButtonTest, APlayerNotRankedFirstNeverSeesIt) {
  StartRun({}, false);
  Frames(100);
  EXPECT_FALSE(ui.king->gameObject().activeSelf());
}

// The cover takes 35 s to drain from full, so from half it takes 17.5 s. The checks fall 0.25 s to
// either side of that moment, not on it.
TEST_F(KingButtonTest, TheCoverStartsHalfFullAndIsFirstEmptyAfterSeventeenAndAHalfSecondsOfGameTime) {
  StartRun({}, true);
  EXPECT_TRUE(ui.king->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(cover(), 0.5f);
  Frames(69);  // 17.25 s
  EXPECT_GT(cover(), 0.0f);
  EXPECT_FALSE(usable());
  Frames(2);  // 17.75 s
  EXPECT_EQ(cover(), 0.0f);
  EXPECT_TRUE(usable());
}

TEST_F(KingButtonTest, TheCoverDrainsTenTimesSlowerWhileTheBarSlowsTheGame) {
  StartRun({}, true);
  engine::Time::SetTimeScale(0.1f);
  Frames(71);  // 17.75 s of real time, 1.775 of game time
  // 1.775 / 35 is about 0.051, so the cover should stand near 0.449. Had it drained on real time,
  // 17.75 s would already have emptied it.
  EXPECT_NEAR(cover(), 0.5f - 1.775f / 35.0f, 1e-4);
  EXPECT_FALSE(usable());
  // 711 frames in all make 17.775 s of game time, just past the 17.5 s needed.
  Frames(640);  // 177.75 s of real time
  EXPECT_TRUE(usable());
}

TEST_F(KingButtonTest, UsingItShowsAFiveSecondTimerWithTheKingIconAndStartsAFullCoolDown) {
  StartRun({}, true);
  Frames(72);
  ASSERT_TRUE(usable());
  ui.kingPress->Press();
  ASSERT_TRUE(ui.strip->objs[0]->activeSelf());
  for (std::size_t i = 1; i < ui.strip->objs.size(); ++i) EXPECT_FALSE(ui.strip->objs[i]->activeSelf()) << i;
  EXPECT_FLOAT_EQ(ui.strip->EffactMaxTime[0], 5.0f);
  EXPECT_EQ(ui.king->King_Sprite, items::KingPicture());
  EXPECT_FLOAT_EQ(cover(), 1.0f);
  // The cover is expected full straight after the press, but the button's state is read only once
  // a frame has passed.
  Frames(1);
  EXPECT_FALSE(usable());
}

}  // namespace
