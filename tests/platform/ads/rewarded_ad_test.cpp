// The rewarded video: loading on the SDK's thread, the card's controls, rewards, and silence after
// destruction.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "platform/ads/ad_event_log.h"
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

// Plays the part of the game and of the player around one rewarded advert: the game loads and
// shows it, the player lets time pass with Tick or SkipToEnd and closes the card. Those calls are
// made on the test's thread while the events arrive on the SDK's, so tests wait on the log for the
// last event they need before comparing the whole list. Where an event must not come, Drain
// flushes the worker first. The tests outside the fixture build their own SDK because they need
// other settings or start-up.
class RewardedAdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    // Captured messages outlive a test, so clearing them lets a later Log::Contains find only what
    // this test logged.
    engine::Log::ClearCaptured();
    ASSERT_FALSE(sdk->Initialize(kAppId).has_value());
    ad->OnAdLoaded += [] {};  // a second listener must not disturb the first
    log.Listen(*ad);
  }

  // Loads the advert and shows it; the card is up afterwards.
  void LoadAndShow() {
    ad->LoadAd(AdRequest{});
    // The load finishes on the SDK's thread; Show would be refused if it were called before that.
    ASSERT_TRUE(log.WaitFor("loaded"));
    ASSERT_TRUE(ad->IsLoaded());
    ASSERT_TRUE(ad->Show());
    ASSERT_TRUE(sdk->videoCardShown());
  }

  AdEventLog log;  // before the SDK: outlives every listener call
  // Held by pointer so that a test can end the SDK while the log and the advert are still there.
  std::unique_ptr<MobileAds> sdk = std::make_unique<MobileAds>(Immediate());
  std::shared_ptr<RewardedAd> ad = sdk->CreateRewardedAd(kUnitId);
};

TEST_F(RewardedAdTest, EveryEventComesOnTheSdksOwnThreadInTheOrderOfAShowing) {
  LoadAndShow();
  ASSERT_TRUE(sdk->SkipToEnd());
  ASSERT_TRUE(sdk->PressClose());
  ASSERT_TRUE(log.WaitFor("closed"));

  const auto heard = log.heard();
  EXPECT_THAT(log.names(), ElementsAre("loaded", "opening", "started", "reward", "closed"));
  // The log formats the amount with std::to_string, which gives a double six decimals: "energy x
  // 1.000000".
  EXPECT_EQ(heard[3].detail, "energy x " + std::to_string(1.0));
  for (const auto& event : heard) {
    EXPECT_NE(event.thread, std::this_thread::get_id()) << event.name;
    EXPECT_EQ(event.thread, heard.front().thread) << event.name;
  }
  EXPECT_FALSE(ad->IsLoaded()) << "an advert is shown once";
  EXPECT_FALSE(ad->Show());
}

struct ShowingCase {
  const char* name;
  std::function<void(MobileAds&)> player;  // what the player does once the card is up
  bool rewarded;
  // Lets GoogleTest print the case by its name; without it the parameter would be dumped as raw
  // bytes.
  friend void PrintTo(const ShowingCase& c, std::ostream* os) { *os << c.name; }
};

class RewardedShowingTest : public RewardedAdTest, public ::testing::WithParamInterface<ShowingCase> {};

TEST_P(RewardedShowingTest, OnlyAVideoWatchedToItsEndPaysAndItPaysOnce) {
  LoadAndShow();
  GetParam().player(*sdk);
  ASSERT_TRUE(log.WaitFor("closed"));
  // Closed has been heard, but a second reward or closed could still be queued; after the Drain
  // the exact lists below rule that out.
  ASSERT_TRUE(Drain(*sdk));

  if (GetParam().rewarded)
    EXPECT_THAT(log.names(), ElementsAre("loaded", "opening", "started", "reward", "closed"));
  else
    EXPECT_THAT(log.names(), ElementsAre("loaded", "opening", "started", "closed"));
  EXPECT_FALSE(sdk->videoCardShown());
}

// Presses the middle of the close control. It returns void because GoogleTest's ASSERT macros can
// only be used in such functions.
void CloseOnTheButton(MobileAds& sdk) {
  const auto card = sdk.VideoCard();
  ASSERT_TRUE(card.has_value());
  const ScreenRect& close = card->closeButton;
  ASSERT_TRUE(sdk.HitClose(close.x + close.width / 2, close.y + close.height / 2));
}

// Every player ends by closing the card, since the test waits for closed. The video lasts 5
// seconds, and the case name becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedShowingTest,
    ::testing::Values(
        ShowingCase{"ClosedAtOnce", [](MobileAds& sdk) { sdk.PressClose(); }, false},
        ShowingCase{"ClosedJustBeforeTheEnd",
                    [](MobileAds& sdk) {
                      sdk.Tick(2.5);
                      // 2.5 + 2.49 = 4.99 seconds, a hundredth short of the reward.
                      sdk.Tick(2.49);
                      sdk.PressClose();
                    },
                    false},
        ShowingCase{"ClosedOnTheButtonMidway",
                    [](MobileAds& sdk) {
                      sdk.Tick(2);
                      CloseOnTheButton(sdk);
                    },
                    false},
        ShowingCase{"WatchedToTheEndAndPastIt",
                    [](MobileAds& sdk) {
                      for (int i = 0; i < 10; ++i) sdk.Tick(1);  // twice the video's length
                      // The end was reached at the fifth tick and the card has stayed up since;
                      // skipping now must not pay a second time.
                      sdk.SkipToEnd();
                      CloseOnTheButton(sdk);
                    },
                    true},
        ShowingCase{"SkippedToTheEndTwice",
                    [](MobileAds& sdk) {
                      sdk.SkipToEnd();
                      sdk.SkipToEnd();
                      sdk.PressClose();
                    },
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedAdTest, TheCardCountsDownOnRealTimeAndWaitsForItsCloseControlAtTheEnd) {
  // Fixes the card's geometry, so that (270, 480) below is the middle of the screen.
  sdk->SetScreenSize(540, 960);
  LoadAndShow();
  auto card = sdk->VideoCard();
  ASSERT_TRUE(card.has_value());
  EXPECT_EQ(card->secondsLeft, 5);
  EXPECT_FALSE(card->rewardEarned);

  sdk->Tick(1.2);
  card = sdk->VideoCard();
  // 5 - 1.2 = 3.8 seconds are left and the display rounds up to 4, while the progress is 1.2 / 5 =
  // 0.24.
  EXPECT_EQ(card->secondsLeft, 4);
  EXPECT_NEAR(card->progress, 0.24, 1e-6);

  // A copy, because card is assigned again below and this place is still needed for the last
  // press.
  const ScreenRect close = card->closeButton;
  EXPECT_GE(close.x, 0);
  EXPECT_LE(close.x + close.width, 540);
  EXPECT_GE(close.width, 44) << "a thumb must be able to hit it";
  // HitClose answers for the close control alone, whereas PointerPressed is true anywhere on the
  // card and closes it only on that control.
  EXPECT_FALSE(sdk->HitClose(270, 480)) << "the middle of the video is not the close control";
  EXPECT_TRUE(sdk->PointerPressed(270, 480)) << "the card takes every press";
  EXPECT_TRUE(sdk->videoCardShown());

  sdk->Tick(10);
  card = sdk->VideoCard();
  ASSERT_TRUE(card.has_value()) << "the card stays up at the end until it is closed";
  EXPECT_EQ(card->secondsLeft, 0);
  EXPECT_TRUE(card->rewardEarned);
  // The reward comes when the end is reached, not when the card is closed; the card is still up
  // here.
  ASSERT_TRUE(log.WaitFor("reward"));

  EXPECT_TRUE(sdk->PointerPressed(close.x + 1, close.y + 1));
  EXPECT_FALSE(sdk->VideoCard().has_value());
  ASSERT_TRUE(log.WaitFor("closed"));
}

TEST_F(RewardedAdTest, AVideoStillPaysWhenTheGameDropsItsAdvertMidway) {
  // The lobby swaps in a freshly loading advert a few seconds into a showing.
  LoadAndShow();
  // Gives up the test's only pointer to the advert. The showing goes on without it, and its
  // listeners still hear the reward and closed.
  ad.reset();
  sdk->Tick(5);
  sdk->PressClose();
  ASSERT_TRUE(log.WaitFor("closed"));
  EXPECT_THAT(log.names(), ElementsAre("loaded", "opening", "started", "reward", "closed"));
}

TEST_F(RewardedAdTest, AClosedAdvertCanLoadAgain) {
  LoadAndShow();
  sdk->PressClose();
  ad->LoadAd(AdRequest{});
  // WaitFor counts from the start of the log, so 2 means the load in LoadAndShow plus this one.
  ASSERT_TRUE(log.WaitFor("loaded", 2));
  EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(RewardedAdTest, OneFullScreenAdvertIsUpAtATime) {
  AdEventLog secondLog;
  auto second = sdk->CreateRewardedAd(kUnitId);
  secondLog.Listen(*second);
  second->LoadAd(AdRequest{});
  ASSERT_TRUE(secondLog.WaitFor("loaded"));
  LoadAndShow();
  EXPECT_FALSE(second->Show());
  EXPECT_TRUE(second->IsLoaded()) << "a refused showing keeps the advert";
  sdk->PressClose();
  // The press on close frees the screen at once; there is no need to wait for the first advert's
  // closed event.
  EXPECT_TRUE(second->Show());
  sdk->PressClose();
  ASSERT_TRUE(secondLog.WaitFor("closed"));
  // secondLog ends with this test, before the fixture's SDK does, so its listeners are silenced
  // first.
  second->Destroy();
}

TEST_F(RewardedAdTest, DestroyTakesTheCardDownWithoutRewardAndSilencesTheAdvert) {
  LoadAndShow();
  // Destroy silences the advert, so opening and started must be in the log before it, or the list
  // below would depend on timing.
  ASSERT_TRUE(log.WaitFor("started"));
  ad->Destroy();
  EXPECT_FALSE(sdk->videoCardShown());
  EXPECT_FALSE(sdk->SkipToEnd());
  EXPECT_FALSE(sdk->PressClose());
  ad->LoadAd(AdRequest{});
  ASSERT_TRUE(Drain(*sdk));
  EXPECT_THAT(log.names(), ElementsAre("loaded", "opening", "started"));
  EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(RewardedAdTest, AListenerMayDestroyItsOwnAdvert) {
  // A weak pointer, because a listener holding a shared one would make the advert own itself and
  // never be freed.
  ad->OnAdLoaded += [held = std::weak_ptr(ad)] {
    if (auto a = held.lock()) a->Destroy();
  };
  ad->LoadAd(AdRequest{});
  ASSERT_TRUE(log.WaitFor("loaded"));
  // Loaded in the log does not prove that the destroying listener has run as well; after the Drain
  // the whole raise is over.
  ASSERT_TRUE(Drain(*sdk));
  EXPECT_FALSE(ad->Show());
}

TEST_F(RewardedAdTest, AThrowingListenerIsLoggedAndTheSdkGoesOn) {
  // Thrown on the SDK's thread, where an exception that escaped would end the process. Started and
  // closed must still follow.
  ad->OnAdOpening += [] { throw std::runtime_error("listener broke"); };
  LoadAndShow();
  sdk->PressClose();
  ASSERT_TRUE(log.WaitFor("closed"));
  EXPECT_TRUE(engine::Log::Contains("listener broke"));
}

TEST_F(RewardedAdTest, NothingIsRaisedOnceTheSdkIsDestroyed) {
  LoadAndShow();
  ASSERT_TRUE(log.WaitFor("started"));
  AdEventLog laterLog;
  auto later = sdk->CreateRewardedAd(kUnitId);
  laterLog.Listen(*later);
  sdk.reset();  // a card is up and nothing is pending

  // The test still holds both adverts, so they outlive their SDK; calls on them must fail quietly
  // and raise nothing, not even a failed load.
  later->LoadAd(AdRequest{});
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_FALSE(ad->Show());
  EXPECT_TRUE(laterLog.names().empty());
  EXPECT_THAT(log.names(), ElementsAre("loaded", "opening", "started"))
      << "no reward and no closed after the SDK ended";
}

TEST(RewardedAdShutdown, PendingLoadsAreDroppedWhenTheSdkEnds) {
  AdEventLog log;
  AdSettings slow = Immediate();
  slow.loadLatencySeconds = 3600;
  auto sdk = std::make_unique<MobileAds>(slow);
  sdk->Initialize(kAppId);
  auto ad = sdk->CreateRewardedAd(kUnitId);
  log.Listen(*ad);
  ad->LoadAd(AdRequest{});
  EXPECT_FALSE(ad->IsLoaded());
  sdk.reset();  // must not wait the hour out
  // A dropped load is silent: neither loaded nor failed is raised.
  EXPECT_TRUE(log.names().empty());
  EXPECT_FALSE(ad->IsLoaded());
}

TEST(RewardedAdFrameTime, OnFrameTimeEveryEventIsRaisedInsideTheTickThatReachesIt) {
  AdEventLog log;
  AdSettings settings = Immediate();
  settings.loadLatencySeconds = 1.0;
  // Time now moves only with Tick, and events are raised before that Tick returns, so the checks
  // below need no WaitFor.
  settings.frameTime = true;
  MobileAds sdk(settings);
  sdk.Initialize(kAppId);
  auto ad = sdk.CreateRewardedAd(kUnitId);
  log.Listen(*ad);
  ad->LoadAd(AdRequest{});

  // However long the wall clock runs, the load waits for the frames' second.
  for (int frame = 0; frame < 59; ++frame) sdk.Tick(1.0 / 60);
  // 59 frames make about 0.983 of the 1 second. The pause gives the worker a chance to raise
  // loaded too early if it went by the wall clock.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(log.names().empty());
  EXPECT_FALSE(ad->IsLoaded());
  // The extra microsecond covers rounding in the sum of sixty 1/60 steps, which might otherwise
  // end just below 1.
  sdk.Tick(1.0 / 60 + 1e-6);
  EXPECT_THAT(log.names(), ElementsAre("loaded")) << "heard when the Tick returns, not later";
  EXPECT_NE(log.heard().front().thread, std::this_thread::get_id()) << "still on the SDK's own thread";

  ASSERT_TRUE(ad->Show());
  ASSERT_TRUE(sdk.SkipToEnd());
  EXPECT_THAT(log.names(), ElementsAre("loaded")) << "nothing is raised between ticks";
  // Adds no time but still raises what Show and SkipToEnd have queued.
  sdk.Tick(0);
  EXPECT_THAT(log.names(), ElementsAre("loaded", "opening", "started", "reward"));
  ASSERT_TRUE(sdk.PressClose());
  sdk.Tick(1.0 / 60);
  EXPECT_THAT(log.names(), ElementsAre("loaded", "opening", "started", "reward", "closed"));
}

TEST(RewardedAdFill, ANoFillIsAFailedLoadWithAMessage) {
  AdEventLog log;
  MobileAds sdk(Immediate(0.0));
  sdk.Initialize(kAppId);
  auto ad = sdk.CreateRewardedAd(kUnitId);
  log.Listen(*ad);
  ad->LoadAd(AdRequest{});
  ASSERT_TRUE(log.WaitFor("failed"));
  EXPECT_THAT(log.heard().front().detail, HasSubstr("No fill"));
  EXPECT_THAT(log.heard().front().detail, HasSubstr(kUnitId));
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_FALSE(ad->Show());
  EXPECT_FALSE(sdk.videoCardShown());
}

TEST(RewardedAdFill, ASeedReplaysTheSameFills) {
  auto outcomes = [](std::uint32_t seed) {
    AdSettings settings = Immediate(0.5);
    settings.seed = seed;
    MobileAds sdk(settings);
    sdk.Initialize(kAppId);
    std::vector<bool> filled;
    for (int i = 0; i < 24; ++i) {
      AdEventLog log;
      auto ad = sdk.CreateRewardedAd(kUnitId);
      // Both outcomes are logged under one name and told apart by the detail, so a single wait
      // serves either.
      ad->OnAdLoaded += [&log] { log.Add("done", "filled"); };
      ad->OnAdFailedToLoad += [&log](const AdError&) { log.Add("done", "empty"); };
      ad->LoadAd(AdRequest{});
      // Not an ASSERT, because this lambda returns a value.
      EXPECT_TRUE(log.WaitFor("done"));
      filled.push_back(log.heard().front().detail == "filled");
      ad->Destroy();
    }
    return filled;
  };
  const std::vector<bool> first = outcomes(42);
  EXPECT_EQ(first, outcomes(42));
  // With a fill rate of 0.5 both outcomes must occur; 24 equal results would match on a replay
  // whatever the seed did.
  EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
  EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

struct RefusedLoad {
  const char* name;
  bool initialise;
  std::string unitId;
  const char* message;
  friend void PrintTo(const RefusedLoad& c, std::ostream* os) { *os << c.name; }
};

class RewardedAdRefusalTest : public ::testing::TestWithParam<RefusedLoad> {};

TEST_P(RewardedAdRefusalTest, ALoadThatCannotStartFailsWithAMessage) {
  engine::Log::SetEcho(false);
  AdEventLog log;
  MobileAds sdk(Immediate());
  // Left out for one case, whose unit id is valid, so the missing start is the only reason to
  // fail.
  if (GetParam().initialise) sdk.Initialize(kAppId);
  auto ad = sdk.CreateRewardedAd(GetParam().unitId);
  log.Listen(*ad);
  ad->LoadAd(AdRequest{});
  ASSERT_TRUE(log.WaitFor("failed"));
  EXPECT_THAT(log.heard().front().detail, HasSubstr(GetParam().message));
  // One of the unit ids contains a line feed, which must not reach the message and split it over
  // two lines.
  EXPECT_THAT(log.heard().front().detail, ::testing::Not(HasSubstr("\n")));
  EXPECT_FALSE(ad->IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedAdRefusalTest,
    ::testing::Values(RefusedLoad{"NotInitialised", false, kUnitId, "not initialised"},
                      RefusedLoad{"EmptyUnitId", true, "", "Invalid ad unit id"},
                      RefusedLoad{"UnitIdWithALineFeed", true, "ca-app-pub-1/2\nrm -rf", "Invalid ad unit id"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::ads
