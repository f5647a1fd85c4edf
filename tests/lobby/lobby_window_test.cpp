// The lobby in a real window (run under xvfb-run): at rest, waiting for the network, with each of its
// windows open, as King with the number-one panel, and through the departure (the ship in, the camera
// shaking, the fade). Writes screenshots/lobby_*.png beside the test binary; look at them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/data_manager.h"
#include "engine/render/frame_shot.h"
#include "engine/render/gles_renderer.h"
#include "engine/render/image.h"
#include "engine/render/window.h"
#include "engine/input/input_system.h"
#include "engine/input/pad_push.h"
#include "engine/ui/focus_navigation.h"
#include "lobby_fixture.h"
#include "platform/backend/loopback_server.h"

namespace lobby_test {
namespace {

// Mean brightness (0 to 765) of the whole frame.
int Brightness(const engine::render::Image& img) {
  long long sum = 0;
  for (int y = 0; y < img.height; y += 4)
    for (int x = 0; x < img.width; x += 4) {
      const std::uint8_t* p = img.PixelFromBottom(x, y);
      sum += p[0] + p[1] + p[2];
    }
  return static_cast<int>(sum / ((img.height / 4) * (img.width / 4)));
}

class LobbyWindowTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    screen.Open();
  }
  void TearDown() override {
    screen.Close(engine_);
    LobbyTest::TearDown();
  }
  void OnEngine(engine::Engine& e) override { screen.DrawFrom(e); }
  engine::render::Image Shoot(const std::string& name) { return screen.Shoot(*engine_, kFrame, name); }

  test_support::TestWindow screen;
};

TEST_F(LobbyWindowTest, AtRestWaitingAndWithEachWindowOpen) {
  backend_test::LoopbackServer silent(backend_test::LoopbackServer::Behaviour::Silent);
  engine::Config::Override("backend.url", silent.Url());
  engine::Config::Override("backend.totalTimeoutMs", 800);
  data::DataManeger& s = Open();
  s.AddCoin(1250);
  s.AddGem(35);
  s.AddXP(32);
  Frames(30);
  const engine::render::Image waiting = Shoot("lobby_waiting.png");
  ASSERT_TRUE(RunUntil([&] { return lobby->rankArrived(); }));
  Frames(100);
  const engine::render::Image rest = Shoot("lobby_rest.png");
  EXPECT_LT(Brightness(waiting), Brightness(rest)) << "dimmed while it waits";

  lobby->SettingPanelOpen();
  Frames(20);
  const engine::render::Image settings = Shoot("lobby_settings.png");
  EXPECT_LT(Brightness(settings), Brightness(rest));
  lobby->SettingPanelClose();
  Frames(15);
  s.AddEnergy(-2);
  lobby->OpenEnergyWindow();
  Frames(20);
  Shoot("lobby_energy.png");
  lobby->CloseEnergyWindow();
  Frames(15);
  lobby->ShopPanelOpen();
  Frames(25);
  Shoot("lobby_shop.png");
  lobby->ShopPanelClose();
  Frames(20);
  lobby->BottomMessage("Loading ads, please wait");
  Frames(20);
  Shoot("lobby_message.png");
  s.AddEnergy(-1);
  Frames(2);
  Shoot("lobby_no_energy.png");
}

TEST_F(LobbyWindowTest, AsKingAndThroughTheDeparture) {
  OpenReady();  // the empty embedded ranking: number one
  Frames(100);
  Shoot("lobby_king_panel.png");
  lobby->BeOneOanel->SetActive(false);
  Frames(2);
  const engine::render::Image king = Shoot("lobby_king.png");
  lobby->GoButton->Press();
  Frames(60);
  Shoot("lobby_departure_controls_out.png");
  Frames(94);  // 3.1 s: the ship leaving
  Shoot("lobby_departure_ship.png");
  Frames(7);  // 3.24 s: the astronaut beamed aboard
  Shoot("lobby_departure_beam.png");
  Frames(33);  // 3.9 s: the camera shaking, the figure gone
  Shoot("lobby_departure_shake.png");
  Frames(94);  // 5.8 s: the curtain coming down
  const engine::render::Image curtain = Shoot("lobby_departure_fade.png");
  Frames(20);  // 6.2 s: nearly all down (ease-out quintic)
  const engine::render::Image fade = Shoot("lobby_departure_fade_late.png");
  EXPECT_LT(Brightness(fade), Brightness(curtain));
  EXPECT_LT(Brightness(fade), Brightness(king) / 3) << "the curtain is mostly down";
}

// A game controller's focus: on Go, on a corner tile, and in the settings window.
TEST_F(LobbyWindowTest, TheGamepadFocusOnTheScreenAndInAWindow) {
  data::DataManeger& s = OpenReady();
  s.AddCoin(1250);
  s.AddGem(35);
  Frames(100);
  lobby->BeOneOanel->SetActive(false);
  Frames(2);
  const auto push = [&](engine::PadButton b) { test_support::PushPadButton(*engine_, b, kFrame); };
  const engine::render::Image rest = Shoot("lobby_no_focus.png");
  push(engine::PadButton::DPadLeft);  // shows the focus, on Go
  const engine::render::Image onGo = Shoot("lobby_focus_go.png");
  EXPECT_NE(Brightness(onGo), Brightness(rest)) << "the ring shows";
  push(engine::PadButton::DPadLeft);
  push(engine::PadButton::DPadUp);
  (void)Shoot("lobby_focus_tile.png");
  auto& focus = engine_->Service<engine::ui::FocusNavigation>();
  engine::Transform* gear = engine_->Find("LobbyCanvas")->transform().Find("右上/SettingsButton");
  ASSERT_NE(gear, nullptr);
  focus.Focus(*gear->gameObject().GetComponent<engine::ui::Button>());
  Frames(2);
  (void)Shoot("lobby_focus_gear.png");
  push(engine::PadButton::A);
  Frames(20);
  (void)Shoot("lobby_focus_settings.png");
  push(engine::PadButton::B);
  Frames(20);
  (void)Shoot("lobby_focus_back_on_gear.png");
}

}  // namespace
}  // namespace lobby_test
