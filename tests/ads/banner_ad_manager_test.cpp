// BannerAdManager: the results banner from game over to the way back to the lobby.

#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "ads/banner_ad_manager.h"
#include "platform/ads/ad_event_log.h"
#include "platform/ads/ad_layout.h"

namespace ads::testing {
namespace {

using platform::ads::testing::Drain;

// Drives BannerAdManager through its request, hide and destroy operations and checks the outcome
// in the SDK's list of banners and in the log. SetUp runs one frame so that the manager has
// started before a test calls it. Loads are answered on the SDK's thread, so the tests go through
// OnScreen, or call Drain themselves, before they look at a result.
class BannerAdManagerTest : public AdsTest {
 protected:
  void SetUp() override {
    banner = &engine.CreateObject("BannerManager").AddComponent<BannerAdManager>();
    Step();  // Start: the SDK is initialised
  }
  // The banners on the screen once every load asked for has answered.
  std::vector<platform::ads::BannerModel> OnScreen() {
    // EXPECT, because ASSERT's bare return does not compile in a function that returns a value.
    EXPECT_TRUE(Drain(sdk()));
    Step();
    return sdk().Banners();
  }

  BannerAdManager* banner = nullptr;
};

TEST_F(BannerAdManagerTest, GameOverPutsALargeBannerAtTheTopOfTheScreen) {
  // Starting the manager initialises the SDK but asks for no banner; that waits for RequestBanner.
  EXPECT_TRUE(sdk().initialized());
  EXPECT_TRUE(sdk().Banners().empty());
  banner->RequestBanner();
  const auto shown = OnScreen();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].adUnitId, "rr-test-app/banner");
  EXPECT_EQ(banner->bannerView->size().width, 320);
  EXPECT_EQ(banner->bannerView->size().height, 100);
  // The banner's size is in density-independent units, while its rectangle on the screen is in
  // pixels.
  const float scale = platform::ads::PixelsPerDp(screen().x);
  EXPECT_FLOAT_EQ(shown[0].rect.y, 0.0f);
  EXPECT_FLOAT_EQ(shown[0].rect.width, 320 * scale);
  EXPECT_FLOAT_EQ(shown[0].rect.height, 100 * scale);
  // Centred: at a scale of 2 on a screen 720 wide, the banner is 640 wide and starts at 40.
  EXPECT_FLOAT_EQ(shown[0].rect.x, (static_cast<float>(screen().x) - 320 * scale) / 2);
  EXPECT_EQ(LogCount("HandleAdLoaded event received"), 1);
}

// A run continued once and lost again: hidden at the continue, a fresh one at the second game over,
// destroyed on the way back.
TEST_F(BannerAdManagerTest, FollowsTheResultsScreenThroughAContinue) {
  banner->RequestBanner();
  ASSERT_EQ(OnScreen().size(), 1u);
  // A weak pointer, since a shared one would itself keep the first banner alive and defeat the
  // expiry check below.
  const std::weak_ptr<platform::ads::BannerView> first = banner->bannerView;

  banner->HideBanner();  // GetReward: the run continues
  EXPECT_TRUE(OnScreen().empty());

  banner->RequestBanner();  // the second game over
  ASSERT_EQ(OnScreen().size(), 1u);
  EXPECT_TRUE(first.expired()) << "the first banner was replaced, not kept";

  banner->DestroyBanner();  // Back
  EXPECT_TRUE(OnScreen().empty());
  EXPECT_EQ(banner->bannerView, nullptr);
  // One load for each of the two requests; hiding causes none.
  EXPECT_EQ(LogCount("HandleAdLoaded event received"), 2);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

// No banner has been requested, so both calls find nothing to act on and must leave one warning
// each.
TEST_F(BannerAdManagerTest, WithoutABannerHideAndDestroyOnlyWarn) {
  banner->HideBanner();
  banner->DestroyBanner();
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 2);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(BannerAdManagerTest, TheDirectorReachesItByName) {
  // Ends with DestroyBanner, which is why no banner may remain afterwards, even once the requested
  // load has been answered.
  for (const char* operation : {"RequestBanner", "HideBanner", "DestroyBanner"})
    EXPECT_TRUE(banner->CallOperation(operation)) << operation;
  EXPECT_TRUE(OnScreen().empty());
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(BannerAdManagerTest, ThePlayerPressingItLogsOpenedLeavingAndClosed) {
  banner->RequestBanner();
  const auto shown = OnScreen();
  ASSERT_EQ(shown.size(), 1u);
  // Uses the rectangle the SDK reported, and PressAt turns its centre into the upward y of the
  // pointer input.
  PressAt(shown[0].rect);
  EXPECT_TRUE(service().pressTakenThisFrame());
  // The events are raised from the SDK's queue, so the log is complete only after the drain.
  ASSERT_TRUE(Drain(sdk()));
  for (const char* line : {"HandleAdOpened event received", "HandleAdLeavingApplication event received",
                           "HandleAdClosed event received"})
    EXPECT_EQ(LogCount(line), 1) << line;
}

TEST_F(BannerAdManagerTest, TheSceneEndingTakesTheBannerAway) {
  banner->RequestBanner();
  ASSERT_EQ(OnScreen().size(), 1u);
  // The engine owns the component, so the fixture's banner pointer must not be used from here on.
  engine.Destroy(banner->gameObject());
  EXPECT_TRUE(OnScreen().empty());
}

class BannerNoFillTest : public AdsTest {
 protected:
  // Runs after the AdsTest constructor and replaces its configuration before a test first asks for
  // the service. A fill rate of 0 makes loads fail.
  BannerNoFillTest() { engine::Config::Set(AdsConfig(0.0)); }
};

TEST_F(BannerNoFillTest, ABannerThatFailsToLoadIsOnlyLogged) {
  auto& manager = engine.CreateObject("BannerManager").AddComponent<BannerAdManager>();
  Step();
  manager.RequestBanner();
  ASSERT_TRUE(Drain(sdk()));
  Step();
  EXPECT_TRUE(sdk().Banners().empty());
  bool logged = false;
  // rfind with position 0 tests for a prefix, so the message may go on after "No fill"; LogCount
  // would need the whole line to match.
  for (const auto& line : engine::Log::Captured())
    logged |= line.text.rfind("HandleFailedToReceiveAd event received with message: No fill", 0) == 0;
  EXPECT_TRUE(logged);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace ads::testing
