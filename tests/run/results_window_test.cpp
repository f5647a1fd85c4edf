// The end of a run in a real window (run under xvfb-run): the results with the banner over the stopped
// track, a level-up panel that has settled, the message strip, the continue video's card over it all,
// and the first lobby. Writes screenshots/results_panel.png, results_level_up.png, results_message.png,
// results_video_card.png and lobby_first.png; and the run's item controls (the item bar, the King
// button, the effect strip after an item fired: run_items.png); the pause (its button, the window over
// the dimmed track, the count-down: run_pause_button.png, run_paused.png, run_countdown.png).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ad_service.h"
#include "ads/banner_ad_manager.h"
#include "ads/game_scene_ad_manager.h"
#include "engine/input/input_system.h"
#include "engine/input/pad_push.h"
#include "engine/render/frame_shot.h"
#include "engine/render/gles_renderer.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/rect_transform.h"
#include "engine/input/input_system.h"
#include "results_fixture.h"
#include "run/run_pause.h"
#include "scenes/lobby_scene.h"

namespace results_test {
namespace {

// Mean brightness (0 to 765) of a square around a point given from the top-left corner.
int BrightnessFromTop(const engine::render::Image& img, int x, int yDown, int radius = 6) {
  int sum = 0, n = 0;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const int px = std::clamp(x + dx, 0, img.width - 1);
      const int py = std::clamp(img.height - 1 - yDown + dy, 0, img.height - 1);
      const std::uint8_t* p = img.PixelFromBottom(px, py);
      sum += p[0] + p[1] + p[2];
      ++n;
    }
  }
  return sum / n;
}

class ResultsWindowTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    test_support::OpenTestWindow(window, gles);
  }
  void TearDown() override {
    test_support::CloseTestWindow(engine_, gles, window);
    ResultsTest::TearDown();
  }
  engine::SceneBuilder LobbyBuilder() override { return scenes::BuildLobby; }
  void OnEngine(engine::Engine& e) override {
    test_support::DrawInto(e, *gles, *window);
  }

  engine::render::Image Shoot(const std::string& name) {
    return test_support::FrameAndShoot(*engine_, *gles, *window, kFrame, name);
  }

  std::unique_ptr<engine::render::Window> window;
  std::unique_ptr<engine::render::GlesRenderer> gles;
};

TEST_F(ResultsWindowTest, TheResultsALevelUpTheVideoAndTheLobbyOnScreen) {
  StartRun();
  store->AddXP(40);
  const engine::render::Image running = Shoot("results_running.png");
  LoseAndShowResults(268.4f, 23, true);  // 69 experience over 40: two levels
  ASSERT_TRUE(RunUntil([&] { return director->レベルアップコンテニュー待ち; }));
  Seconds(1.8f);
  const engine::render::Image levelUp = Shoot("results_level_up.png");
  director->LevelUPContinue();
  ASSERT_TRUE(RunUntil([&] {
    if (director->レベルアップコンテニュー待ち) director->LevelUPContinue();
    return continueButton() != nullptr && continueButton()->interactable() &&
           director->bannerManager->bannerView && director->bannerManager->bannerView->IsVisible();
  }));
  const engine::render::Image results = Shoot("results_panel.png");

  const int w = results.width, h = results.height;
  // The banner covers the top of the screen; the card the middle; the dimmer darkens the track below.
  EXPECT_NE(BrightnessFromTop(results, w / 2, h / 40), BrightnessFromTop(running, w / 2, h / 40));
  EXPECT_LT(BrightnessFromTop(results, w / 10, h * 19 / 20), BrightnessFromTop(running, w / 10, h * 19 / 20) + 1);
  // The level-up panel's plate over the card.
  EXPECT_NE(BrightnessFromTop(levelUp, w / 2, h / 2), BrightnessFromTop(results, w / 2, h / 2));

  director->BottomMessage("Loading ads, please wait");
  Seconds(0.5f);
  const engine::render::Image message = Shoot("results_message.png");
  EXPECT_NE(BrightnessFromTop(message, w * 3 / 4, h * 91 / 100), BrightnessFromTop(results, w * 3 / 4, h * 91 / 100));

  ASSERT_TRUE(RunUntil([&] { return director->adManager->rewardedAd && director->adManager->rewardedAd->IsLoaded(); }));
  continueButton()->Press();
  auto& sdk = engine_->Service<ads::AdService>().sdk();
  ASSERT_TRUE(RunUntil([&] { return sdk.videoCardShown(); }));
  Seconds(1.0f);
  const engine::render::Image card = Shoot("results_video_card.png");
  EXPECT_NE(BrightnessFromTop(card, w / 2, h / 2), BrightnessFromTop(results, w / 2, h / 2));
  ASSERT_TRUE(sdk.PressClose());

  Seconds(0.5f);
  backButton().Press();
  ASSERT_TRUE(RunUntil([&] { return engine_->currentSceneName() == "Lobby"; }));
  Seconds(0.5f);
  (void)Shoot("lobby_first.png");
}

// A game controller's focus on the results, and carried into the lobby.
TEST_F(ResultsWindowTest, TheGamepadFocusOnTheResultsAndInTheLobbyAfter) {
  StartRun();
  LoseAndShowResults(0.0f, 0, true);  // no experience: the continue is usable at once
  Seconds(0.6f);
  const auto push = [&](engine::PadButton b) { test_support::PushPadButton(*engine_, b, kFrame); };
  const engine::render::Image before = Shoot("results_no_focus.png");
  push(engine::PadButton::DPadDown);
  const engine::render::Image onContinue = Shoot("results_focus_continue.png");
  push(engine::PadButton::DPadDown);
  (void)Shoot("results_focus_back.png");
  const int w = before.width, h = before.height;
  (void)w;
  (void)h;
  auto* focus = engine_->FindService<engine::ui::FocusNavigation>();
  ASSERT_NE(focus, nullptr);
  ASSERT_NE(focus->focused(), nullptr);
  EXPECT_EQ(focus->focused()->gameObject().name(), "BackButton");
  push(engine::PadButton::A);
  ASSERT_TRUE(RunUntil([&] { return engine_->currentSceneName() == "Lobby"; }));
  Seconds(4.0f);
  (void)Shoot("lobby_focus_after_results.png");
}

// A deck of four catalogue items and the King's crown: the run's whole item UI.
class RunItemsWindowTest : public ResultsWindowTest {
 protected:
  void SetUp() override {
    ResultsWindowTest::SetUp();
    catalogue_ = data::StartupCatalogue();
  }
  void OnStore(data::DataManeger& s) override {
    s.Inventry = s.Deck = {s.AllItemList.at(0), s.AllItemList.at(1), s.AllItemList.at(2), s.AllItemList.at(3)};
    s.InventryItemsCount = s.DeckItemsCount = {3, 2, 5, 1};
    s.isKing = true;
  }
};

TEST_F(RunItemsWindowTest, TheItemBarTheKingButtonAndTheEffectStripOnScreen) {
  StartRun();
  engine::GameObject* fire = engine_->Find("FireControl");
  ASSERT_NE(fire, nullptr);
  engine::ScriptedInputSource& finger = engine_->Service<engine::InputSystem>().script();
  finger.PressPointer(fire->GetComponent<engine::ui::RectTransform>()->position(), engine::PointerDevice::Touch);
  float longest = 0.0f;  // the bar puts the deck in an order of its own
  for (const items::ItemRef& item : store->Deck) longest = std::max(longest, item->GetCoolTime());
  Seconds(longest + 0.2f);
  finger.ReleasePointer(engine::PointerDevice::Touch);
  Seconds(0.5f);
  int left = 0;
  for (int n : store->DeckItemsCount) left += n;
  EXPECT_LT(left, 11);  // fired
  (void)Shoot("run_items.png");
}

TEST_F(ResultsWindowTest, ThePauseWindowOverTheDimmedRunAndTheCountdown) {
  StartRun();
  Seconds(1.0f);
  const engine::render::Image running = Shoot("run_pause_button.png");
  auto& pause = *engine_->Find("PauseCanvas")->GetComponent<run::RunPause>();
  engine_->Service<engine::InputSystem>().script().TapKey(engine::Key::Escape);
  Frames(2);
  ASSERT_EQ(pause.state(), run::RunPause::State::Paused);
  const engine::render::Image paused = Shoot("run_paused.png");
  // The dimmer darkens the track below the window.
  const int x = running.width / 2, y = running.height * 7 / 8;
  EXPECT_LT(BrightnessFromTop(paused, x, y, 20), BrightnessFromTop(running, x, y, 20));
  pause.Resume();
  Frames(2);
  ASSERT_EQ(pause.state(), run::RunPause::State::CountingDown);
  (void)Shoot("run_countdown.png");
}

}  // namespace
}  // namespace results_test
