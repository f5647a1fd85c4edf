// AdService: the SDK made from the configuration, ticked on real time, kept to the screen's size, fed
// the player's presses and drawn after everything else.

#include <cstdlib>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "ads/ad_config.h"
#include "ads/ads_fixture.h"
#include "ads/game_scene_ad_manager.h"
#include "engine/core/time.h"
#include "platform/ads/ad_event_log.h"

namespace ads::testing {
namespace {

using platform::ads::testing::Drain;

// Tests that need a card on the screen call ShowVideo, which initialises the SDK, creates an
// advert, loads it and shows it, in that order. They then step frames and read the result from the
// SDK, the service or the render layer, since a new target size, a press or an added drawer takes
// effect in a stepped frame. The configuration tests use plain TEST or their own parameterised
// suite, because the AdsTest constructor would install its settings in the global engine::Config
// first.
class AdServiceTest : public AdsTest {
 protected:
  // A rewarded video of the game scene's unit, on the screen.
  void ShowVideo() {
    sdk().Initialize(service().config().applicationId);
    video_ = sdk().CreateRewardedAd(service().config().gameSceneRewardedUnitId);
    video_->LoadAd({});
    // The load is answered on the SDK's thread, so even with zero latency the advert may not be
    // ready when LoadAd returns.
    ASSERT_TRUE(StepUntil([&] { return video_->IsLoaded(); }));
    ASSERT_TRUE(video_->Show());
  }
  // Held by the fixture so that the advert lives on after ShowVideo returns.
  std::shared_ptr<platform::ads::RewardedAd> video_;
};

TEST_F(AdServiceTest, ReadsEveryIdentifierAndTheStandInsBehaviourFromTheConfiguration) {
  const AdConfig& config = service().config();
  EXPECT_EQ(config.applicationId, "rr-test-app~0001");
  EXPECT_EQ(config.gameSceneRewardedUnitId, "rr-test-app/continue");
  EXPECT_EQ(config.lobbyRewardedUnitId, "rr-test-app/energy");
  EXPECT_EQ(config.bannerUnitId, "rr-test-app/banner");
  EXPECT_DOUBLE_EQ(config.sdk.loadLatencySeconds, 0.0);
  EXPECT_DOUBLE_EQ(config.sdk.fillRate, 1.0);
  EXPECT_DOUBLE_EQ(config.sdk.videoSeconds, 5.0);
  EXPECT_EQ(config.sdk.seed, 3u);
  EXPECT_EQ(config.sdk.rewardType, "continue");
  // The fixture writes this as the integer 1, so an integer in the JSON must be accepted for a
  // fractional setting.
  EXPECT_DOUBLE_EQ(config.sdk.rewardAmount, 1.0);
}

TEST(AdConfigFile, TheBuildsDefaultsAreComplete) {
  const char* source = std::getenv("RR_SOURCE_DIR");
  // Has to stop the test here: building a std::string from a null pointer below would be undefined
  // behaviour.
  ASSERT_NE(source, nullptr) << "run through ctest, which says where the sources are";
  engine::Config::Load(std::string(source) + "/assets/config.json");
  const AdConfig config = ReadAdConfig();
  EXPECT_FALSE(config.applicationId.empty());
  EXPECT_DOUBLE_EQ(config.sdk.loadLatencySeconds, 1.0);
  EXPECT_DOUBLE_EQ(config.sdk.fillRate, 1.0);
  EXPECT_DOUBLE_EQ(config.sdk.videoSeconds, 5.0);
}

struct BadConfig {
  const char* name;
  const char* key;  // null: the whole section goes
  nlohmann::json value;
  // GoogleTest finds this overload by argument lookup and prints the case's name in place of the
  // raw bytes of the struct.
  friend void PrintTo(const BadConfig& c, std::ostream* os) { *os << c.name; }
};

class AdConfigErrors : public ::testing::TestWithParam<BadConfig> {};

TEST_P(AdConfigErrors, NameTheKey) {
  // Starts from a complete configuration, so the one change below is the sole reason for a
  // refusal.
  nlohmann::json config = AdsConfig();
  if (GetParam().key == nullptr)
    config.erase("ads");
  else
    config["ads"][GetParam().key] = GetParam().value;
  engine::Config::Set(config);
  // With the section gone no single key is at fault, and the error is expected to name
  // ads.applicationId.
  const std::string key = GetParam().key == nullptr ? "ads.applicationId" : std::string("ads.") + GetParam().key;
  try {
    (void)ReadAdConfig();
    // Reached when ReadAdConfig returns normally. An exception of another type than ConfigError is
    // not caught below and fails the test as well.
    ADD_FAILURE() << "accepted";
  } catch (const engine::ConfigError& e) {
    EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
  }
}

// 4294967296 is 2^32, one more than the largest 32-bit unsigned value, so it must be refused and
// not wrap to 0. The case names become part of the test names, which is why they hold letters
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdConfigErrors,
    ::testing::Values(BadConfig{"NoSection", nullptr, {}}, BadConfig{"NegativeSeed", "seed", -1},
                      BadConfig{"FractionalSeed", "seed", 1.5}, BadConfig{"HugeSeed", "seed", 4294967296LL},
                      BadConfig{"WordForANumber", "videoSeconds", "five"},
                      BadConfig{"NumberForAnId", "bannerUnitId", 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdServiceWithoutConfiguration, ControllersLogOnceAndTheSceneGoesOn) {
  engine::Log::SetEcho(false);
  // The captured log is shared by the whole process, so lines from earlier tests would upset the
  // error count at the end.
  engine::Log::ClearCaptured();
  engine::Config::Set(nlohmann::json::object());
  engine::Engine engine;
  engine::GameObject& directorObject = engine.CreateObject("マネージャー");
  auto& director = directorObject.AddComponent<RewardedDirector>();
  auto& manager = engine.CreateObject("AdManager").AddComponent<GameSceneAdManager>();
  // Several frames, so that an error repeated per frame would push the count past two.
  for (int i = 0; i < 5; ++i) engine.Frame(0.02f);
  manager.ShowRewardAd(&directorObject);
  engine.Frame(0.02f);
  EXPECT_EQ(director.messages, std::vector<std::string>{"Loading ads, please wait"});
  EXPECT_TRUE(engine::Log::Contains("DidntLoadRewardAd"));
  // One for the missing unit id, one for the service that could not start; nothing per frame.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 2);
}

TEST_F(AdServiceTest, TheVideoPlaysOnRealTimeWhileTheGameIsPaused) {
  ShowVideo();
  engine::Time::SetTimeScale(0);
  // 0.25 is exact in binary, so ten steps add up to exactly 2.5 and cardSeconds can be compared
  // without a tolerance.
  Step(10, 0.25f);  // 2.5 s of a 5 s video
  ASSERT_TRUE(sdk().VideoCard().has_value());
  // 2.5 s remain, and the card shows them as 3 whole seconds, not 2.
  EXPECT_EQ(sdk().VideoCard()->secondsLeft, 3);
  EXPECT_DOUBLE_EQ(service().cardSeconds(), 2.5);
  // Eleven more steps add 2.75 s, which makes 5.25 s and passes the end of the 5 s video.
  Step(11, 0.25f);
  EXPECT_TRUE(sdk().VideoCard()->rewardEarned);
}

TEST_F(AdServiceTest, TheSdkScreenFollowsTheRenderTarget) {
  ShowVideo();
  engine.Service<engine::render::RenderSystem>().SetTargetSize({720, 1280});
  // The new size reaches the SDK during a frame, so the card is read after this step.
  Step();
  const auto close = sdk().VideoCard()->closeButton;
  EXPECT_LT(close.x + close.width, 720.0f);
  // The button's right edge must lie between 648 and 720, close to the edge of the new width.
  EXPECT_GT(close.x + close.width, 720.0f * 0.9f);
}

TEST_F(AdServiceTest, PressesGoToTheCardFirst) {
  // Nothing of the SDK on the screen: the press is the game's.
  PressAt({10, 500, 1, 1});
  EXPECT_FALSE(service().pressTakenThisFrame());

  ShowVideo();
  Step();
  PressAt({10, 500, 1, 1});  // on the video: taken, nothing happens
  EXPECT_TRUE(service().pressTakenThisFrame());
  EXPECT_TRUE(sdk().videoCardShown());
  Step();
  EXPECT_FALSE(service().pressTakenThisFrame()) << "only in the frame of the press";

  PressAt(sdk().VideoCard()->closeButton);
  // The press that closes the card still counts as taken, so it does not also reach the game
  // underneath.
  EXPECT_TRUE(service().pressTakenThisFrame());
  EXPECT_FALSE(sdk().videoCardShown());
}

// Where a drawer's quads start in the frame's 2D layer: the first with this exact colour.
std::ptrdiff_t FirstWithColour(const engine::render::Layer2D& layer, glm::vec4 colour) {
  const auto& commands = layer.Commands();
  for (std::size_t i = 0; i < commands.size(); ++i)
    if (commands[i].quad.color == colour) return static_cast<std::ptrdiff_t>(i);
  // The reason for the signed return type: callers check for a negative result before casting back
  // to an index.
  return -1;
}

TEST_F(AdServiceTest, TheCardIsDrawnOverDrawersAddedAfterIt) {
  auto& render = engine.Service<engine::render::RenderSystem>();
  ShowVideo();
  const glm::vec4 marker{1, 0, 1, 1};
  // Added after ShowVideo has brought the service up, so plain registration order would put this
  // marker over the card.
  render.AddLayerDrawer([&](engine::render::Layer2D& layer) { layer.DrawRect({0, 0, 4, 4}, marker); });
  Step();
  const glm::vec4 backdrop{0.02f, 0.02f, 0.04f, 1};  // the card's first quad
  const auto markerAt = FirstWithColour(render.layer(), marker);
  const auto cardAt = FirstWithColour(render.layer(), backdrop);
  ASSERT_GE(markerAt, 0);
  ASSERT_GE(cardAt, 0);
  // Commands are drawn in list order, so the higher index ends up on top.
  EXPECT_LT(markerAt, cardAt);
  // The card covers the whole target.
  const auto& quad = render.layer().Commands()[static_cast<std::size_t>(cardAt)].quad;
  // Corners 0 and 2 are opposite, so these two checks fix the whole rectangle.
  EXPECT_EQ(quad.corners[0], glm::vec2(0, 0));
  EXPECT_EQ(quad.corners[2], glm::vec2(screen()));
}

TEST_F(AdServiceTest, NothingIsDrawnWhileTheSdkShowsNothing) {
  auto& render = engine.Service<engine::render::RenderSystem>();
  (void)service();
  // The service was requested just above, so an empty layer here means an idle SDK and not an
  // absent service.
  Step();
  EXPECT_TRUE(render.layer().Commands().empty());
  ShowVideo();
  Step();
  EXPECT_GT(render.layer().Commands().size(), 50u);  // backdrop, picture, controls, glyphs
  // Closes through the SDK directly, leaving pointer input out of this test.
  ASSERT_TRUE(sdk().PressClose());
  Step();
  EXPECT_TRUE(render.layer().Commands().empty());
}

}  // namespace
}  // namespace ads::testing
