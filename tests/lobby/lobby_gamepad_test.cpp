// A game controller in the lobby, through the scripted input source: the focus starts on Go, the d-pad
// reaches every button of the screen, A presses, and a window keeps the focus until B closes it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "engine/input/input_system.h"
#include "engine/input/pad_push.h"
#include "engine/ui/focus_navigation.h"
#include "lobby_fixture.h"
#include "platform/haptics/vibrate.h"

namespace lobby_test {
namespace {

using engine::PadButton;

class LobbyGamepadTest : public LobbyTest {
 protected:
  void TearDown() override {
    platform::haptics::SetVibrationEnabled(true);
    LobbyTest::TearDown();
  }
  void Pad(PadButton button) { test_support::PushPadButton(*engine_, button, kFrame); }
  engine::ui::FocusNavigation& focus() { return engine_->Service<engine::ui::FocusNavigation>(); }
  [[nodiscard]] std::string Focused() {
    engine::ui::Selectable* f = focus().focused();
    if (f == nullptr) return "-";
    const std::string name = f->gameObject().name();
    engine::Transform* parent = f->transform().parent();
    return parent != nullptr ? parent->gameObject().name() + "/" + name : name;
  }
  engine::ui::Button& Button(const char* path) {
    engine::Transform* t = engine_->Find("LobbyCanvas")->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return *t->gameObject().GetComponent<engine::ui::Button>();
  }
  // Ready, with every corner group slid in and the number-one panel (the test's back end is empty:
  // the player is first) put away.
  void OpenSettled() {
    OpenReady();
    Frames(100);
    if (Shown(lobby->BeOneOanel)) lobby->BeOneOanel->SetActive(false);
    Frames(1);
  }
};

TEST_F(LobbyGamepadTest, TheNumberOnePanelTakesTheFocusFirstAndAClosesIt) {
  OpenReady();
  Frames(100);
  ASSERT_TRUE(Shown(lobby->BeOneOanel));
  Pad(PadButton::DPadDown);
  EXPECT_EQ(Focused(), "Body/OkButton");
  Pad(PadButton::DPadUp);
  EXPECT_EQ(Focused(), "Body/OkButton") << "nothing behind the panel";
  Pad(PadButton::A);
  EXPECT_FALSE(Shown(lobby->BeOneOanel));
  EXPECT_EQ(Focused(), "GoRail/GoButton");
}

TEST_F(LobbyGamepadTest, TheFocusStartsOnGoAndTheDPadReachesEveryButtonOfTheScreen) {
  OpenSettled();
  Pad(PadButton::A);
  EXPECT_EQ(Focused(), "GoRail/GoButton");
  // Every button reachable from Go by pushes of the d-pad (a walk over the four directions).
  std::set<std::string> seen{Focused()};
  std::vector<engine::ui::Selectable*> todo{focus().focused()};
  while (!todo.empty()) {
    engine::ui::Selectable* from = todo.back();
    todo.pop_back();
    for (PadButton d : {PadButton::DPadUp, PadButton::DPadDown, PadButton::DPadLeft, PadButton::DPadRight}) {
      focus().Focus(*from);
      Pad(d);
      if (seen.insert(Focused()).second) todo.push_back(focus().focused());
    }
  }
  const std::set<std::string> every{"GoRail/GoButton",    "右上/SettingsButton", "Coins/Plus",
                                    "Gems/Plus",          "Energy/Plus",         "左下/ShopButton",
                                    "左下/ItemsButton",   "左下/RankingButton",  "左下/FeedbackButton",
                                    "左下/PresentButton"};
  EXPECT_EQ(seen, every);
}

TEST_F(LobbyGamepadTest, APressesGoAndTheRunIsOnItsWay) {
  OpenSettled();
  const int energy = store->GetEnergy();
  Pad(PadButton::DPadUp);  // shows the focus, on Go
  Pad(PadButton::A);
  EXPECT_EQ(store->GetEnergy(), energy - 1);
  EXPECT_TRUE(lobby->isStarted);
}

TEST_F(LobbyGamepadTest, AWindowTakesTheFocusKeepsItAndBClosesItAndGivesItBack) {
  OpenSettled();
  focus().Focus(Button("右上/SettingsButton"));
  Pad(PadButton::DPadLeft);  // shows it, there
  ASSERT_EQ(Focused(), "右上/SettingsButton");
  Pad(PadButton::A);
  Frames(20);
  ASSERT_TRUE(Shown(lobby->SettingPanel));
  EXPECT_EQ(Focused(), "Vibration/Switch") << "the window's first button that is not its close control";
  Pad(PadButton::A);
  EXPECT_FALSE(platform::haptics::VibrationEnabled());
  Pad(PadButton::DPadDown);
  EXPECT_EQ(Focused(), "Link/LinkButton");
  for (int i = 0; i < 4; ++i) Pad(PadButton::DPadUp);
  EXPECT_EQ(Focused(), "SettingPanel/Close") << "up from the switch: the close control, and no further";
  Pad(PadButton::DPadDown);
  Pad(PadButton::B);
  Frames(20);
  EXPECT_FALSE(Shown(lobby->SettingPanel));
  EXPECT_EQ(Focused(), "右上/SettingsButton");

  // The shop page drops over the lobby without a dimmer: the focus goes in, and comes back out too.
  Button("右上/Coins/Plus").Press();
  Frames(30);
  ASSERT_TRUE(Shown(lobby->ShopPanel));
  Pad(PadButton::DPadDown);
  EXPECT_TRUE(focus().focused()->transform().IsChildOf(lobby->ShopPanel->transform())) << Focused();
  Pad(PadButton::B);
  Frames(30);
  EXPECT_FALSE(Shown(lobby->ShopPanel));
  EXPECT_EQ(Focused(), "右上/SettingsButton");
}

}  // namespace
}  // namespace lobby_test
