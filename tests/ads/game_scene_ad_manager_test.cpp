// GameSceneAdManager: the continue video of the game scene, from loading to the reward reaching the
// run director on the main loop.

#include <atomic>
#include <memory>
#include <ostream>
#include <thread>

#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "ads/game_scene_ad_manager.h"
#include "platform/ads/ad_event_log.h"

namespace ads::testing {
namespace {

using platform::ads::testing::Drain;

class GameSceneAdManagerTest : public AdsTest {
 protected:
  void SetUp() override {
    engine::GameObject& directorObject = engine.CreateObject("マネージャー");
    director = &directorObject.AddComponent<RewardedDirector>();
    directorObject_ = &directorObject;
    manager = &engine.CreateObject("AdManager").AddComponent<GameSceneAdManager>();
    Step();  // Start: initialise, create, subscribe, load
  }
  bool WaitLoaded() {
    return StepUntil([&] { return manager->rewardedAd && manager->rewardedAd->IsLoaded(); });
  }
  // The SDK has raised every event it queued, and the frame after that has run.
  void Settle() {
    ASSERT_TRUE(Drain(sdk()));
    Step();
  }

  RewardedDirector* director = nullptr;
  engine::GameObject* directorObject_ = nullptr;
  GameSceneAdManager* manager = nullptr;
};

TEST_F(GameSceneAdManagerTest, TakesItsUnitIdFromTheConfigurationAndLoadsOnceTheSceneStarts) {
  EXPECT_EQ(manager->adUnitId, "rr-test-app/continue");
  EXPECT_FALSE(manager->rewardflag->load());
  ASSERT_TRUE(WaitLoaded());
  EXPECT_TRUE(sdk().initialized());
  EXPECT_EQ(manager->rewardedAd->adUnitId(), "rr-test-app/continue");
  Settle();  // the loaded event may still be on its way from the SDK's thread
  EXPECT_TRUE(engine::Log::Contains("HandleRewardedAdLoaded event received"));
}

TEST_F(GameSceneAdManagerTest, AFlagSetOnAnotherThreadReachesGetRewardInTheNextFrameOnce) {
  manager->reternresalt = directorObject_;
  std::thread sdkThread([flag = manager->rewardflag] { flag->store(true); });
  sdkThread.join();
  Step();
  EXPECT_EQ(director->rewards, 1);
  EXPECT_FALSE(manager->rewardflag->load());
  Step(10);
  EXPECT_EQ(director->rewards, 1);
}

TEST_F(GameSceneAdManagerTest, AWatchedVideoContinuesOnceThePlayerIsBackFromIt) {
  ASSERT_TRUE(WaitLoaded());
  manager->ShowRewardAd(directorObject_);
  EXPECT_EQ(director->messages, std::vector<std::string>{"Loading ads, please wait"});
  EXPECT_TRUE(engine::Log::Contains("LoadRewardAd"));
  ASSERT_TRUE(sdk().videoCardShown());

  ASSERT_TRUE(StepUntil([&] { return manager->rewardflag->load(); }));  // the video plays to its end
  Step(20);
  EXPECT_EQ(director->rewards, 0) << "the run must not resume behind the advert";

  ASSERT_TRUE(sdk().PressClose());
  Settle();
  EXPECT_EQ(director->rewards, 1);
  Step(20);
  EXPECT_EQ(director->rewards, 1);
  EXPECT_EQ(LogCount("HandleRewardedAdClosed event received"), 1);
  EXPECT_EQ(LogCount("true"), 1);  // the flag as the closed event saw it
}

TEST_F(GameSceneAdManagerTest, AVideoClosedEarlyGivesNothingAndLeavesNoSecondVideo) {
  ASSERT_TRUE(WaitLoaded());
  manager->ShowRewardAd(directorObject_);
  Step(3);
  ASSERT_TRUE(sdk().PressClose());
  Settle();
  Step(20);
  EXPECT_EQ(director->rewards, 0);
  EXPECT_EQ(LogCount("HandleRewardedAdClosed event received"), 1);
  EXPECT_EQ(LogCount("false"), 1);

  // The continue button again: only the message, since the scene's one advert has been used.
  manager->ShowRewardAd(directorObject_);
  EXPECT_EQ(director->messages.size(), 2u);
  EXPECT_EQ(director->messages.back(), "Loading ads, please wait");
  EXPECT_EQ(LogCount("DidntLoadRewardAd"), 1);
  EXPECT_FALSE(sdk().videoCardShown());
  Settle();
  EXPECT_FALSE(manager->rewardedAd->IsLoaded()) << "the game scene never loads a second advert";
  EXPECT_EQ(LogCount("HandleRewardedAdLoaded event received"), 1);
}

struct NoVideoCase {
  const char* name;
  double fillRate;
  double latency;  // an hour: the advert is surely still loading when the player presses
  bool waitForLoad;
  friend void PrintTo(const NoVideoCase& c, std::ostream* os) { *os << c.name; }
};

class GameSceneAdManagerNoVideo : public AdsTest, public ::testing::WithParamInterface<NoVideoCase> {};

TEST_P(GameSceneAdManagerNoVideo, OnlyShowsTheLoadingMessage) {
  engine::Config::Set(AdsConfig(GetParam().fillRate, GetParam().latency));
  engine::GameObject& directorObject = engine.CreateObject("マネージャー");
  auto& director = directorObject.AddComponent<RewardedDirector>();
  auto& manager = engine.CreateObject("AdManager").AddComponent<GameSceneAdManager>();
  Step();
  if (GetParam().waitForLoad) {
    ASSERT_TRUE(Drain(sdk()));
  }
  for (int press = 1; press <= 2; ++press) {
    manager.ShowRewardAd(&directorObject);
    EXPECT_EQ(director.messages.size(), static_cast<std::size_t>(press));
    EXPECT_EQ(LogCount("DidntLoadRewardAd"), press);
    EXPECT_FALSE(sdk().videoCardShown());
  }
  EXPECT_EQ(LogCount("LoadRewardAd"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameSceneAdManagerNoVideo,
    ::testing::Values(NoVideoCase{"NoFillAndNoRetry", 0.0, 0.0, true}, NoVideoCase{"NotLoadedYet", 1.0, 3600.0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneAdManagerTest, EveryGameSceneLoadsItsOwnAdvert) {
  ASSERT_TRUE(WaitLoaded());
  manager->ShowRewardAd(directorObject_);
  ASSERT_TRUE(sdk().PressClose());
  engine.Destroy(manager->gameObject());  // the scene ends
  Step();
  auto& next = engine.CreateObject("AdManager").AddComponent<GameSceneAdManager>();
  Step();
  ASSERT_TRUE(StepUntil([&] { return next.rewardedAd && next.rewardedAd->IsLoaded(); }));
}

TEST_F(GameSceneAdManagerTest, AMessageGoesOnlyToAnObjectThatTakesRewards) {
  ASSERT_TRUE(WaitLoaded());
  engine::GameObject& stranger = engine.CreateObject("Stranger");
  manager->ShowRewardAd(&stranger);
  manager->ShowRewardAd(nullptr);
  EXPECT_FALSE(sdk().videoCardShown());
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(manager->rewardedAd->IsLoaded()) << "the advert stays for a proper request";
  // By name, as the director's Continue may call it.
  EXPECT_TRUE(manager->CallOperation("ShowRewardAd", directorObject_));
  EXPECT_TRUE(sdk().videoCardShown());
}

TEST_F(GameSceneAdManagerTest, ARewardWhoseDirectorIsGoneIsDroppedWithOneError) {
  auto& otherObject = engine.CreateObject("Other");
  otherObject.AddComponent<RewardedDirector>();
  manager->reternresalt = &otherObject;
  engine.Destroy(otherObject);
  Step();
  manager->rewardflag->store(true);
  Step(5);
  EXPECT_FALSE(manager->rewardflag->load());
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
}

// Run under AddressSanitizer: none of these may touch a controller that has gone.
TEST_F(GameSceneAdManagerTest, EndingWhileTheVideoIsUpTakesTheCardDownWithoutReward) {
  ASSERT_TRUE(WaitLoaded());
  manager->ShowRewardAd(directorObject_);
  std::weak_ptr<platform::ads::RewardedAd> advert = manager->rewardedAd;
  const std::shared_ptr<std::atomic<bool>> flag = manager->rewardflag;
  ASSERT_TRUE(sdk().SkipToEnd());  // earned reward is on its way on the SDK's thread
  engine.Destroy(manager->gameObject());
  Step();
  EXPECT_FALSE(sdk().videoCardShown());
  ASSERT_TRUE(Drain(sdk()));
  Step(5);
  EXPECT_EQ(director->rewards, 0);
  EXPECT_FALSE(sdk().SkipToEnd());
  EXPECT_TRUE(advert.expired()) << "nothing keeps the advert once its controller ended";
}

// Loads that take a while (50 ms of the SDK's real time), so an ending can come first.
class SlowLoadTest : public AdsTest {
 protected:
  SlowLoadTest() { engine::Config::Set(AdsConfig(1.0, 0.05)); }
};

TEST_F(SlowLoadTest, EndingWhileTheAdvertLoadsCancelsIt) {
  auto& manager = engine.CreateObject("AdManager").AddComponent<GameSceneAdManager>();
  Step();
  ASSERT_TRUE(manager.rewardedAd);
  engine.Destroy(manager.gameObject());
  Step();
  // The SDK's thread runs loads in order of their due time: once a later load has answered, the
  // cancelled one has had its turn.
  ASSERT_TRUE(Drain(sdk()));
  Step();
  EXPECT_FALSE(engine::Log::Contains("HandleRewardedAdLoaded event received"));
}

TEST(GameSceneAdManagerLifetime, TheEngineEndingWhileTheVideoPlaysIsHarmless) {
  engine::Log::SetEcho(false);
  engine::Config::Set(AdsConfig());
  auto ending = std::make_unique<engine::Engine>();
  auto& local = ending->CreateObject("AdManager").AddComponent<GameSceneAdManager>();
  auto& receiver = ending->CreateObject("マネージャー").AddComponent<RewardedDirector>();
  ending->Frame(0.02f);
  for (int i = 0; i < 20000 && !(local.rewardedAd && local.rewardedAd->IsLoaded()); ++i) {
    ending->Frame(0.02f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(local.rewardedAd && local.rewardedAd->IsLoaded());
  local.ShowRewardAd(&receiver.gameObject());
  ASSERT_TRUE(ending->Service<AdService>().sdk().SkipToEnd());  // earned reward queued on the SDK's thread
  const std::shared_ptr<std::atomic<bool>> flag = local.rewardflag;
  ending.reset();  // every object first (the controller destroys its advert), then the SDK
  EXPECT_EQ(flag.use_count(), 1) << "no listener is left holding the flag";
}

}  // namespace
}  // namespace ads::testing
