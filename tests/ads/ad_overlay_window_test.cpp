// The adverts in a real window (run under xvfb-run): the results banner over a plain lunar scene, then
// the rewarded video card over everything, playing and with its reward earned. Writes
// screenshots/ads_banner.png, ads_video_card.png and ads_video_reward_earned.png.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ads/ad_service.h"
#include "ads/ads_fixture.h"
#include "ads/banner_ad_manager.h"
#include "ads/game_scene_ad_manager.h"
#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/frame_shot.h"
#include "engine/render/gles_renderer.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"

namespace ads::testing {
namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
  [[nodiscard]] int Sum() const { return r + g + b; }
};

// Mean colour of a small square around a point given from the top-left corner (as the SDK measures).
Rgb MeanFromTop(const engine::render::Image& img, float x, float yDown, int radius = 2) {
  Rgb m;
  int n = 0;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const int px = std::clamp(static_cast<int>(x) + dx, 0, img.width - 1);
      const int py = std::clamp(img.height - 1 - static_cast<int>(yDown) + dy, 0, img.height - 1);
      const std::uint8_t* p = img.PixelFromBottom(px, py);
      m.r += p[0], m.g += p[1], m.b += p[2], ++n;
    }
  }
  return {m.r / n, m.g / n, m.b / n};
}

class AdOverlayWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Config::Set(AdsConfig());
    test_support::OpenTestWindow(window, gles);
    if (HasFatalFailure()) return;
    engine = std::make_unique<engine::Engine>();
    test_support::DrawInto(*engine, *gles, *window);
    BuildPlainScene();
  }
  void TearDown() override {
    test_support::CloseTestWindow(engine, gles, window);
  }

  // The stopped track of a finished run: regolith, lane barriers, the Earth-lit sky.
  void BuildPlainScene() {
    engine::GameObject& cam = engine->CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 5.5f, -9});
    cam.transform().SetLocalEulerAngles({16, 0, 0});
    cam.AddComponent<engine::render::Camera>();
    engine::GameObject& sun = engine->CreateObject("Sun");
    sun.transform().SetLocalEulerAngles({50, 30, 0});
    sun.AddComponent<engine::render::Light>();
    auto box = engine::render::Mesh::Create(engine::render::MakeBox());
    auto regolith = std::make_shared<engine::render::Material>();
    regolith->baseColor = {0.45f, 0.45f, 0.47f, 1};
    auto barrier = std::make_shared<engine::render::Material>();
    barrier->baseColor = {1.0f, 0.42f, 0.08f, 1};
    engine::GameObject& ground = engine->CreateObject("Ground");
    ground.transform().SetLocalScale({11, 0.2f, 80});
    ground.transform().SetLocalPosition({0, -0.1f, 35});
    ground.AddComponent<engine::render::MeshRenderer>(box, regolith);
    for (int i = 0; i < 6; ++i) {
      engine::GameObject& o = engine->CreateObject("Barrier");
      o.transform().SetLocalPosition({static_cast<float>(i % 3) * 3.5f - 3.5f, 0.6f, 6.0f + 7.0f * static_cast<float>(i)});
      o.transform().SetLocalScale({2.4f, 1.2f, 0.5f});
      o.AddComponent<engine::render::MeshRenderer>(box, barrier);
    }
  }

  bool FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 20000 && !done(); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  void Frame() {
    engine->Frame(1.0f / 60.0f);
    window->Swap();
  }

  // One frame, its pixels, and its screenshot.
  engine::render::Image Shoot(const std::string& name) {
    return test_support::FrameAndShoot(*engine, *gles, *window, 1.0f / 60.0f, name);
  }

  std::unique_ptr<engine::render::Window> window;
  std::unique_ptr<engine::render::GlesRenderer> gles;
  std::unique_ptr<engine::Engine> engine;
};

TEST_F(AdOverlayWindowTest, BannerThenVideoCardOverTheResults) {
  AdService& ads = engine->Service<AdService>();
  // The results panel, a drawer made after the advert service: the card must still cover it.
  engine->Service<engine::render::RenderSystem>().AddLayerDrawer([](engine::render::Layer2D& layer) {
    layer.DrawRect({60, 300, 420, 360}, {0.10f, 0.14f, 0.30f, 0.95f});
    layer.DrawRect({100, 420, 340, 24}, {0.98f, 0.76f, 0.18f, 1});
  });
  auto& banner = engine->CreateObject("BannerManager").AddComponent<BannerAdManager>();
  engine::GameObject& directorObject = engine->CreateObject("マネージャー");
  auto& director = directorObject.AddComponent<RewardedDirector>();
  auto& video = engine->CreateObject("AdManager").AddComponent<GameSceneAdManager>();
  Frame();

  // Game over: the banner at the top, over the stopped track and the results.
  banner.RequestBanner();
  ASSERT_TRUE(FramesUntil([&] { return !ads.sdk().Banners().empty(); }));
  const auto bannerRect = ads.sdk().Banners().front().rect;
  const auto withBanner = Shoot("ads_banner.png");
  EXPECT_GT(MeanFromTop(withBanner, bannerRect.x + bannerRect.width * 0.9f, bannerRect.height * 0.5f).Sum(), 650)
      << "the banner's light card";
  EXPECT_LT(MeanFromTop(withBanner, bannerRect.x + bannerRect.width * 0.9f, bannerRect.height * 1.3f).Sum(), 650)
      << "the scene below the banner";

  // Continue: the video plays over everything, banner and results included.
  ASSERT_TRUE(FramesUntil([&] { return video.rewardedAd && video.rewardedAd->IsLoaded(); }));
  video.ShowRewardAd(&directorObject);
  for (int i = 0; i < 90; ++i) Frame();  // 1.5 s into the video
  const auto card = *ads.sdk().VideoCard();
  const auto playing = Shoot("ads_video_card.png");
  EXPECT_LT(MeanFromTop(playing, 5, static_cast<float>(playing.height) - 5).Sum(), 60) << "dark backdrop";
  EXPECT_LT(MeanFromTop(playing, bannerRect.x + bannerRect.width * 0.9f, bannerRect.height * 0.5f).Sum(), 200)
      << "the banner is under the card";
  const auto& close = card.closeButton;
  EXPECT_GT(MeanFromTop(playing, close.x + close.width / 2, close.y + close.height / 2, 1).Sum(), 600)
      << "the X of the close control";
  // The results panel (a drawer added after the advert service) above the video's frame: covered.
  ASSERT_LT(card.closeButton.y + card.closeButton.height, 320.0f);
  EXPECT_LT(MeanFromTop(playing, 270, 320).Sum(), 60) << "the results panel is covered";

  ads.sdk().SkipToEnd();
  ASSERT_TRUE(FramesUntil([&] { return video.rewardflag->load(); }));
  const auto earned = Shoot("ads_video_reward_earned.png");
  EXPECT_EQ(director.rewards, 0) << "the continue waits for the player to come back";
  // The countdown box shows a gold check: some clearly yellow pixels in it.
  const float boxX = card.closeButton.y;  // the countdown box: the close control's margin, on the left
  const Rgb tick = MeanFromTop(earned, boxX + card.closeButton.width * 0.5f, card.closeButton.y + card.closeButton.height * 0.5f, 6);
  EXPECT_GT(tick.r, tick.b + 30) << "gold check in the countdown box";

  ASSERT_TRUE(ads.sdk().PressClose());
  ASSERT_TRUE(FramesUntil([&] { return director.rewards == 1; }));
  banner.HideBanner();  // as the director's GetReward does
  const auto back = Shoot("ads_after_continue.png");
  EXPECT_LT(MeanFromTop(back, bannerRect.x + bannerRect.width * 0.9f, bannerRect.height * 0.5f).Sum(), 650);
}

}  // namespace
}  // namespace ads::testing
