// LobbyRewardAd: the lobby's energy video, watched again and again: a fresh advert 3 s after every
// showing, the loading message only when none is ready, the reward to the lobby on the main loop.

#include "ads/lobby_reward_ad.h"

#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "platform/ads/ad_event_log.h"

namespace ads::testing {
namespace {

using platform::ads::testing::Drain;

constexpr int kReloadFrames = 151;  // just past 3 s of the fixture's 0.02 s frames

class LobbyRewardAdTest : public AdsTest {
 protected:
  explicit LobbyRewardAdTest(double latency = 0.0, double fillRate = 1.0) {
    engine::Config::Set(AdsConfig(fillRate, latency));
  }
  void SetUp() override {
    lobbyObject = &engine.CreateObject("LobbyManeger");
    lobby = &lobbyObject->AddComponent<RewardedDirector>();
    ad = &engine.CreateObject("LobbyRewardAd").AddComponent<LobbyRewardAd>();
    Step();  // Start: initialise, create, subscribe, load
  }
  bool WaitLoaded() {
    return StepUntil([&] { return ad->rewardedAd && ad->rewardedAd->IsLoaded(); });
  }
  // Plays the video that is up to its end and closes it, as the player's finger would.
  void WatchToTheEnd() {
    ASSERT_TRUE(sdk().SkipToEnd());
    ASSERT_TRUE(sdk().PressClose());
    ASSERT_TRUE(Drain(sdk()));
    Step();
  }

  engine::GameObject* lobbyObject = nullptr;
  RewardedDirector* lobby = nullptr;
  LobbyRewardAd* ad = nullptr;
};

TEST_F(LobbyRewardAdTest, EveryShowingIsFollowedByAFreshAdvertThreeSecondsLater) {
  EXPECT_EQ(ad->adUnitId, "rr-test-app/energy");
  for (int video = 1; video <= 3; ++video) {
    ASSERT_TRUE(WaitLoaded()) << video;
    ad->ShowRewardAd(lobbyObject);
    EXPECT_TRUE(sdk().videoCardShown()) << video;
    EXPECT_EQ(LogCount("LoadRewardAd"), video);
    const auto* shown = ad->rewardedAd.get();
    WatchToTheEnd();
    EXPECT_EQ(lobby->rewards, video);
    Step(kReloadFrames - 2);
    EXPECT_EQ(ad->rewardedAd.get(), shown) << "no reload before 3 s";
    Step(2);
    EXPECT_NE(ad->rewardedAd.get(), shown) << "a fresh advert 3 s after the showing";
  }
  EXPECT_TRUE(lobby->messages.empty()) << "a ready video shows no loading message";
  EXPECT_EQ(LogCount("DidntLoadRewardAd"), 0);
}

TEST_F(LobbyRewardAdTest, TheRewardReachesTheLobbyInAFrameAfterTheEventOnce) {
  ASSERT_TRUE(WaitLoaded());
  ad->ShowRewardAd(lobbyObject);
  ASSERT_TRUE(sdk().SkipToEnd());
  ASSERT_TRUE(StepUntil([&] { return ad->rewardflag->load(); }));
  EXPECT_EQ(lobby->rewards, 0) << "not behind the video";
  ASSERT_TRUE(sdk().PressClose());
  const auto closedAt = engine::Time::frameCount();
  ASSERT_TRUE(Drain(sdk()));
  Step(10);
  ASSERT_EQ(lobby->rewardFrames.size(), 1u);
  EXPECT_GE(lobby->rewardFrames[0], closedAt);
}

TEST_F(LobbyRewardAdTest, AVideoClosedEarlyGivesNothingButTheReloadStillComes) {
  ASSERT_TRUE(WaitLoaded());
  ad->ShowRewardAd(lobbyObject);
  const auto* shown = ad->rewardedAd.get();
  Step(3);
  ASSERT_TRUE(sdk().PressClose());
  ASSERT_TRUE(Drain(sdk()));
  Step(kReloadFrames);
  EXPECT_EQ(lobby->rewards, 0);
  EXPECT_NE(ad->rewardedAd.get(), shown);
  ASSERT_TRUE(WaitLoaded());
  ad->ShowRewardAd(lobbyObject);
  EXPECT_TRUE(sdk().videoCardShown());
}

TEST_F(LobbyRewardAdTest, ByNameAsTheLobbyMayCallIt) {
  ASSERT_TRUE(WaitLoaded());
  EXPECT_TRUE(ad->CallOperation("ShowRewardAd", lobbyObject));
  EXPECT_TRUE(sdk().videoCardShown());
}

// The replacement advert takes a second of the SDK's real time to load.
class LobbyRewardAdSlowTest : public LobbyRewardAdTest {
 protected:
  LobbyRewardAdSlowTest() : LobbyRewardAdTest(1.0) {}
};

TEST_F(LobbyRewardAdSlowTest, PressingWhileTheReplacementLoadsOnlyShowsTheMessage) {
  ASSERT_TRUE(WaitLoaded());
  ad->ShowRewardAd(lobbyObject);
  ASSERT_TRUE(sdk().PressClose());
  Step(kReloadFrames);  // the replacement has been asked for
  ASSERT_FALSE(ad->rewardedAd->IsLoaded());
  ad->ShowRewardAd(lobbyObject);
  EXPECT_EQ(lobby->messages, std::vector<std::string>{"Loading ads, please wait"});
  EXPECT_EQ(LogCount("DidntLoadRewardAd"), 1);
  EXPECT_FALSE(sdk().videoCardShown());
  Step(kReloadFrames);
  EXPECT_EQ(lobby->rewards, 0);
  const auto* replacement = ad->rewardedAd.get();
  Step(kReloadFrames);
  EXPECT_EQ(ad->rewardedAd.get(), replacement) << "a press that showed nothing schedules no reload";
}

// No advert ever fills.
class LobbyRewardAdNoFillTest : public LobbyRewardAdTest {
 protected:
  LobbyRewardAdNoFillTest() : LobbyRewardAdTest(0.0, 0.0) {}
};

TEST_F(LobbyRewardAdNoFillTest, AFailedFirstLoadLastsTheVisit) {
  ASSERT_TRUE(Drain(sdk()));
  Step();
  for (int press = 1; press <= 2; ++press) ad->ShowRewardAd(lobbyObject);
  const auto* held = ad->rewardedAd.get();
  Step(2 * kReloadFrames);
  EXPECT_EQ(ad->rewardedAd.get(), held) << "no retry";
  EXPECT_FALSE(ad->rewardedAd->IsLoaded());
  EXPECT_EQ(lobby->messages.size(), 2u);
  EXPECT_EQ(LogCount("LoadRewardAd"), 0);
}

}  // namespace
}  // namespace ads::testing
