/*
 * Runs ShowRarity against a fake view and reads back what it switched. A FakeView starts with its
 * stars and both effects on, so an expectation that something is hidden holds only after a call
 * has turned it off. The tests cover rarities 0 to 4, rarities outside that table, a view used
 * twice and a view with too few stars.
 */
#include "items/rarity_display.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"

namespace {

// A view that records what is shown, starting from everything shown so that hiding is observable.
class FakeView final : public items::RarityView {
 public:
  explicit FakeView(int stars) : stars(stars, true) {}
  [[nodiscard]] int StarCount() const override { return static_cast<int>(stars.size()); }
  // at() throws on an index outside the view, so a write past the last star fails the test.
  void SetStarShown(int index, bool shown) override { stars.at(index) = shown; }
  void SetGlowShown(bool shown) override { glow = shown; }
  void SetSparkleShown(bool shown) override { sparkle = shown; }
  [[nodiscard]] int Shown() const {
    int n = 0;
    for (bool s : stars) n += s;
    return n;
  }
  // Checks which stars are on, not just how many: for n = 2 of 5 only on, on, off, off, off
  // passes, whereas Shown() would accept any two.
  [[nodiscard]] bool FirstShown(int n) const {
    for (int i = 0; i < StarCount(); ++i)
      if (stars[i] != (i < n)) return false;
    return true;
  }
  std::vector<bool> stars;
  bool glow = true, sparkle = true;
};

TEST(RarityDisplay, FollowsTheTable) {
  struct Case {
    int rarity, stars;
    bool glow, sparkle;
  };
  for (const Case& c : {Case{0, 0, false, false}, Case{1, 1, false, false}, Case{2, 2, false, true},
                        Case{3, 3, true, false}, Case{4, 4, true, true}}) {
    // Five stars are one more than the highest rarity here needs, so even rarity 4 has a star to
    // hide.
    FakeView view(5);
    EXPECT_TRUE(items::ShowRarity(view, c.rarity));
    EXPECT_TRUE(view.FirstShown(c.stars)) << c.rarity;
    EXPECT_EQ(view.glow, c.glow) << c.rarity;
    EXPECT_EQ(view.sparkle, c.sparkle) << c.rarity;
  }
}

TEST(RarityDisplay, OutOfTableRaritiesLeaveTheEffectsAsTheyWere) {
  FakeView view(5);
  // Glow is now off and sparkle on, so a call that turned both on or both off would be noticed.
  view.glow = false;
  EXPECT_TRUE(items::ShowRarity(view, 5));
  EXPECT_EQ(view.Shown(), 5);
  EXPECT_FALSE(view.glow);
  EXPECT_TRUE(view.sparkle);
  EXPECT_TRUE(items::ShowRarity(view, -2));
  EXPECT_EQ(view.Shown(), 0);
  EXPECT_FALSE(view.glow);
  EXPECT_TRUE(view.sparkle);
}

TEST(RarityDisplay, AViewReusedForACommonerItemHidesTheEffects) {
  FakeView view(4);
  items::ShowRarity(view, 4);
  items::ShowRarity(view, 1);
  EXPECT_TRUE(view.FirstShown(1));
  EXPECT_FALSE(view.glow);
  EXPECT_FALSE(view.sparkle);
}

TEST(RarityDisplay, MoreStarsThanTheViewHoldsIsAnErrorThatLeavesTheEffects) {
  engine::Log::SetEcho(false);
  // Empties the capture so that the count at the end covers this test's call alone.
  engine::Log::ClearCaptured();
  FakeView view(4);
  view.glow = false;
  // Six stars are asked of a view with four: the call reports failure and logs one error, yet the
  // four stars stay shown.
  EXPECT_FALSE(items::ShowRarity(view, 6));
  EXPECT_EQ(view.Shown(), 4);
  EXPECT_FALSE(view.glow);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
}

}  // namespace
