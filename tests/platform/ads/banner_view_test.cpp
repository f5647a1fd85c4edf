// The banner: loading on the SDK's thread, its place on the screen, presses, hide, show and destroy.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/core/log.h"
#include "platform/ads/ad_event_log.h"
#include "platform/ads/ad_layout.h"
#include "platform/ads/mobile_ads.h"

namespace platform::ads {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::AdEventLog;
using testing::Drain;
using testing::Immediate;
using testing::kAppId;
using testing::kUnitId;

// Takes one top banner through a running MobileAds and checks what the screen, the presses and the
// listeners see at each stage. SetUp initialises the SDK and attaches the log before any load, and
// Load() then blocks until the SDK's own thread has raised loaded. To show that a call or press
// raised nothing, a test calls Drain first, so that queued events would already be in the log. The
// tests after the fixture's build their own SDK or call BannerRect directly.
class BannerViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    ASSERT_FALSE(sdk.Initialize(kAppId).has_value());
    log.Listen(*banner);
  }

  void Load() {
    banner->LoadAd(AdRequest{});
    ASSERT_TRUE(log.WaitFor("loaded"));
  }

  // The middle of the banner on the screen.
  [[nodiscard]] float MidX() const { return 540; }
  // On the 1080-pixel canvas the banner covers x 60 to 1020 and y 0 to 300, so its middle is (540,
  // 150).
  [[nodiscard]] float MidY() const { return 150; }

  // Declared first so that it is destroyed last: the banner's listeners point to this log, and the
  // SDK's thread may call them while the SDK lives.
  AdEventLog log;
  MobileAds sdk{Immediate()};
  std::shared_ptr<BannerView> banner = sdk.CreateBannerView(kUnitId, AdSize{320, 100}, AdPosition::Top);
};

TEST_F(BannerViewTest, ALoadedBannerIsOnTopOfTheScreenByItself) {
  EXPECT_FALSE(banner->IsVisible());
  EXPECT_TRUE(sdk.Banners().empty());
  Load();
  EXPECT_NE(log.heard().front().thread, std::this_thread::get_id());
  EXPECT_TRUE(banner->IsVisible());

  const auto banners = sdk.Banners();
  ASSERT_EQ(banners.size(), 1u);
  // 320 x 100 dp on the 1080-pixel canvas (3 px per dp), centred at the top.
  EXPECT_FLOAT_EQ(banners[0].rect.x, 60);
  EXPECT_FLOAT_EQ(banners[0].rect.y, 0);
  EXPECT_FLOAT_EQ(banners[0].rect.width, 960);
  EXPECT_FLOAT_EQ(banners[0].rect.height, 300);
  EXPECT_EQ(banners[0].adUnitId, kUnitId);
  EXPECT_FALSE(banners[0].draw.rects.empty());
}

TEST_F(BannerViewTest, APressOnItOpensTheAdvertisersPageAndComesBack) {
  Load();
  EXPECT_FALSE(sdk.PointerPressed(MidX(), 1000)) << "a press below the banner is the game's";
  EXPECT_TRUE(sdk.PointerPressed(MidX(), MidY()));
  // Closed is the last event of a press, so once it is heard the list below is complete.
  ASSERT_TRUE(log.WaitFor("closed"));
  EXPECT_THAT(log.names(), ElementsAre("loaded", "opening", "leaving", "closed"));
  for (const auto& event : log.heard()) EXPECT_NE(event.thread, std::this_thread::get_id()) << event.name;
}

TEST_F(BannerViewTest, AHiddenBannerIsNeitherDrawnNorPressedUntilShownAgain) {
  Load();
  banner->Hide();
  EXPECT_FALSE(banner->IsVisible());
  EXPECT_TRUE(sdk.Banners().empty());
  EXPECT_FALSE(sdk.PointerPressed(MidX(), MidY()));
  banner->Show();
  EXPECT_TRUE(banner->IsVisible());
  EXPECT_EQ(sdk.Banners().size(), 1u);
}

TEST_F(BannerViewTest, DestroyTakesItDownForGoodAndSilencesIt) {
  Load();
  banner->Destroy();
  EXPECT_FALSE(banner->IsVisible());
  EXPECT_TRUE(sdk.Banners().empty());
  EXPECT_FALSE(sdk.PointerPressed(MidX(), MidY()));
  banner->LoadAd(AdRequest{});
  banner->Show();
  // Without this wait the log could look silent only because the worker had not caught up with the
  // calls above.
  ASSERT_TRUE(Drain(sdk));
  EXPECT_THAT(log.names(), ElementsAre("loaded"));
  EXPECT_TRUE(sdk.Banners().empty());
}

TEST_F(BannerViewTest, ABannerDroppedByTheGameLeavesTheScreen) {
  Load();
  ASSERT_TRUE(Drain(sdk));  // the worker has let go of the banner it raised loaded on
  banner.reset();
  EXPECT_TRUE(sdk.Banners().empty());
  EXPECT_FALSE(sdk.PointerPressed(MidX(), MidY()));
}

TEST_F(BannerViewTest, TheVideoCardCoversTheBanner) {
  Load();
  AdEventLog adLog;
  auto ad = sdk.CreateRewardedAd(kUnitId);
  adLog.Listen(*ad);
  ad->LoadAd(AdRequest{});
  ASSERT_TRUE(adLog.WaitFor("loaded"));
  ASSERT_TRUE(ad->Show());
  // True alone does not tell who took the press, as the banner lies at the same point; its log,
  // still at one loaded after the Drain, does.
  EXPECT_TRUE(sdk.PointerPressed(MidX(), MidY()));
  ASSERT_TRUE(Drain(sdk));
  EXPECT_THAT(log.names(), ElementsAre("loaded")) << "the press was the card's";
  // adLog ends with this test while the fixture's SDK lives on with the card up, so the advert is
  // silenced first.
  ad->Destroy();
}

TEST_F(BannerViewTest, AFailedReloadKeepsTheAdvertOnTheScreen) {
  Load();
  banner->LoadAd(AdRequest{});
  ASSERT_TRUE(log.WaitFor("loaded", 2));
  EXPECT_TRUE(banner->IsVisible());
}

TEST(BannerViewFailures, ANoFillOrABadSizeFailsWithAMessage) {
  engine::Log::SetEcho(false);
  struct Case {
    double fill;
    AdSize size;
    const char* message;
  };
  // Each case has one cause of failure: a good size that is never filled, then a certain fill with
  // a width of 0.
  for (const Case& c : {Case{0.0, AdSize{320, 100}, "No fill"}, Case{1.0, AdSize{0, 100}, "Invalid banner size"}}) {
    AdEventLog log;
    MobileAds sdk(Immediate(c.fill));
    sdk.Initialize(kAppId);
    auto banner = sdk.CreateBannerView(kUnitId, c.size, AdPosition::Top);
    log.Listen(*banner);
    banner->LoadAd(AdRequest{});
    ASSERT_TRUE(log.WaitFor("failed")) << c.message;
    EXPECT_THAT(log.heard().front().detail, HasSubstr(c.message));
    EXPECT_FALSE(banner->IsVisible());
    EXPECT_TRUE(sdk.Banners().empty());
  }
}

TEST(BannerLayout, PositionsPlaceTheBannerAtTheirEdgeOfTheScreen) {
  struct Case {
    AdPosition position;
    ScreenRect expected;
  };
  // 540 x 960 window: 1.5 px per dp, so 320 x 100 dp is 480 x 150 px.
  for (const Case& c : {Case{AdPosition::Top, {30, 0, 480, 150}}, Case{AdPosition::Bottom, {30, 810, 480, 150}},
                        Case{AdPosition::TopRight, {60, 0, 480, 150}},
                        Case{AdPosition::Center, {30, 405, 480, 150}}}) {
    // Centred x is (540 - 480) / 2 = 30 and right-aligned x is 540 - 480 = 60; the bottom y is 960
    // - 150 = 810 and the centred y is 810 / 2 = 405.
    const ScreenRect r = BannerRect(AdSize{320, 100}, c.position, 540, 960);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
  }
  // 728 dp at 1.5 px per dp would be 1092 px, so the width is cut to the window's 540.
  const ScreenRect wide = BannerRect(AdSize{728, 90}, AdPosition::Top, 540, 960);
  EXPECT_FLOAT_EQ(wide.width, 540) << "never wider than the screen";
}

}  // namespace
}  // namespace platform::ads
