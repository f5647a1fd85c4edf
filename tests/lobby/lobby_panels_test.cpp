// The lobby's windows: settings and energy scale in and out over the shared dimmer, the shop panel
// drops in and leaves the dimmer alone, the energy window's countdown, the energy video, and every
// button of the screen reaching its operation.

#include <chrono>

#include <gtest/gtest.h>

#include "ads/ad_service.h"
#include "ads/lobby_reward_ad.h"
#include "data/data_manager.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/ui_builders.h"
#include "lobby_fixture.h"
#include "platform/ads/ad_event_log.h"

namespace lobby_test {
namespace {

// Opens a lobby with OpenReady, calls its operations or presses its buttons, then steps frames and
// reads back scales, positions, labels and visibility. A frame here is 0.02 s, so frame counts
// stand for animation times, and an animation's end is pinned by checking just before and just
// after it. Whatever the lobby is built from, such as the item catalogue or a config override, is
// set before OpenReady. Label and button checks need a frame first, because those follow the store
// on a step and not at the moment of the change.
glm::vec3 Scale(const engine::Ref<engine::GameObject>& window) { return window->transform().localScale(); }

using L = lobby::LobbyManeger;

// One window as plain function pointers, because the parameters are made before any lobby exists;
// the test hands them its own lobby after OpenReady.
struct ScaleWindow {
  const char* name;
  engine::Ref<engine::GameObject> (*window)(L&);
  void (*open)(L&);
  void (*close)(L&);
  // The x and y scale at which the window comes to rest; the shrunken scale of 0.2 is the same for
  // both windows, so it is not a parameter.
  float openScale;
};

class ScaleWindows : public LobbyTest, public ::testing::WithParamInterface<ScaleWindow> {};

TEST_P(ScaleWindows, OpenGrowsOverTheDimmerCloseHidesTheDimmerAtOnceAndTheWindowAfterItsShrink) {
  const ScaleWindow& w = GetParam();
  OpenReady();
  // Taken once and used to the end: closing only hides the window, so the same object is there to
  // be opened again.
  const engine::Ref<engine::GameObject> window = w.window(*lobby);
  EXPECT_FALSE(Shown(window));
  EXPECT_EQ(Scale(window), glm::vec3(0.2f, 0.2f, 0.0f)) << "hidden at its closing scale";
  w.open(*lobby);
  EXPECT_TRUE(Shown(window));
  EXPECT_TRUE(Shown(lobby->Dimed));
  Frames(16);  // 0.32 s
  EXPECT_EQ(Scale(window), glm::vec3(w.openScale, w.openScale, 0.0f));
  w.close(*lobby);
  // Checked before any frame runs, so the dimmer has to go within the close call itself and not
  // with the animation.
  EXPECT_FALSE(Shown(lobby->Dimed));
  Frames(9);  // 0.18 s: still closing, so still shown
  EXPECT_TRUE(Shown(window));
  // 11 frames in all, 0.22 s: the shrink has to end, and hide the window, between 0.18 s and here.
  Frames(2);
  EXPECT_FALSE(Shown(window));
  EXPECT_EQ(Scale(window), glm::vec3(0.2f, 0.2f, 0.0f));
  w.open(*lobby);  // grows again from 0.2
  // 0.16 s, about half the time allowed for opening above, so the scale must lie strictly between
  // its two ends; a window that jumped to full size or stayed at 0.2 would fail.
  Frames(8);
  EXPECT_GT(Scale(window).x, 0.2f);
  EXPECT_LT(Scale(window).x, w.openScale);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScaleWindows,
    ::testing::Values(ScaleWindow{"Settings", [](L& l) { return l.SettingPanel; }, [](L& l) { l.SettingPanelOpen(); },
                                  [](L& l) { l.SettingPanelClose(); }, 1.0f},
                      ScaleWindow{"Energy", [](L& l) { return l.EnergyWindow; }, [](L& l) { l.OpenEnergyWindow(); },
                                  [](L& l) { l.CloseEnergyWindow(); }, 0.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The dimmer keeps no count of open windows: two opens followed by one close leave it hidden
// although the energy window is still up.
TEST_F(LobbyTest, TheDimmerIsWhateverTheLastWindowOperationMadeIt) {
  OpenReady();
  lobby->SettingPanelOpen();
  lobby->OpenEnergyWindow();
  lobby->SettingPanelClose();
  EXPECT_FALSE(Shown(lobby->Dimed)) << "closing one window hides the one dimmer";
  EXPECT_TRUE(Shown(lobby->EnergyWindow));
  lobby->SettingPanelOpen();
  EXPECT_TRUE(Shown(lobby->Dimed));
}

TEST_F(LobbyTest, TheShopDropsInAndOutAndLeavesTheDimmerAlone) {
  OpenReady();
  engine::ui::RectTransform& shop = engine::ui::RectOf(*lobby->ShopPanel);
  EXPECT_EQ(shop.anchoredPosition.y, 1000.0f);
  EXPECT_FALSE(Shown(lobby->ShopPanel));
  // Both dimmer states are tried, since starting from hidden alone would miss a shop that hides
  // it, and starting from shown alone one that shows it. The second pass also proves that the shop
  // can be opened again after a close.
  for (bool dimmed : {false, true}) {
    lobby->Dimed->SetActive(dimmed);
    lobby->ShopPanelOpen();
    EXPECT_TRUE(Shown(lobby->ShopPanel));
    Frames(21);  // 0.42 s
    EXPECT_EQ(shop.anchoredPosition.y, 0.0f);
    EXPECT_EQ(Shown(lobby->Dimed), dimmed);
    lobby->ShopPanelClose();
    Frames(14);  // 0.28 s: still leaving
    EXPECT_TRUE(Shown(lobby->ShopPanel));
    // 16 frames in all, 0.32 s, so the panel must finish leaving and be hidden between 0.28 s and
    // here.
    Frames(2);
    EXPECT_EQ(shop.anchoredPosition.y, 1000.0f);
    EXPECT_FALSE(Shown(lobby->ShopPanel));
    EXPECT_EQ(Shown(lobby->Dimed), dimmed);
  }
}

// The shop's rows are cells made with the lobby: opening it the first time, and scrolling it to its
// end and back, makes no object (a frame of the lobby making two hundred of them takes the heap).
TEST_F(LobbyTest, TheShopOpensAndScrollsOnCellsMadeWithTheLobby) {
  std::vector<items::ItemRef> catalogue;  // as many as the game's, more than the page shows
  for (int i = 0; i < 15; ++i) catalogue.push_back(test_support::MakeItem("Item " + std::to_string(i), 1 + i % 7, i % 5));
  // Replaced before OpenReady so that the list made with the lobby has these 15 rows, which the
  // row count below confirms.
  catalogue_ = items::ItemDataBase(std::move(catalogue));
  OpenReady();
  Frames(5);
  engine::GameObject* listObject = engine_->Find("ShopList");
  ASSERT_EQ(listObject, nullptr) << "hidden until the shop opens";
  // Read after the lobby has run a few frames, so that objects made while it starts are not
  // counted against the shop.
  const std::uint64_t before = engine_->objectsMade();
  lobby->ShopPanelOpen();
  Frames(21);
  // Looked up again because the engine's Find gave null while the panel was hidden.
  listObject = engine_->Find("ShopList");
  ASSERT_NE(listObject, nullptr);
  auto* list = listObject->GetComponentInChildren<engine::ui::RecyclingList>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rowCount(), 15);
  EXPECT_GT(list->shownCellCount(), 3);
  // Rows 14, 7 and 0: the end, the middle and back to the start, each needing a cell bound to it
  // after two frames.
  for (int row : {list->rowCount() - 1, list->rowCount() / 2, 0}) {
    list->ScrollToRow(row);
    Frames(2);
    EXPECT_NE(list->CellForRow(row), nullptr) << row;
  }
  EXPECT_EQ(engine_->objectsMade() - before, 0u);
}

TEST_F(LobbyTest, TheShopPanelIsOffTheScreenAt1000AndOnItAt0) {
  OpenReady();
  // Activated directly and not through ShopPanelOpen, so no animation moves the panel from its
  // resting place at 1000 while it is measured.
  lobby->ShopPanel->SetActive(true);
  engine::ui::RectTransform& shop = engine::ui::RectOf(*lobby->ShopPanel);
  const engine::ui::Rect screen = engine::ui::RectOf(*engine_->Find("LobbyCanvas")).worldRect();
  engine::ui::Rect hidden = shop.worldRect();
  // World y grows upwards and a rect's y is its lower edge, so the panel's bottom must be at or
  // above the top of the screen.
  EXPECT_GE(hidden.y, screen.y + screen.height) << "wholly above the top";
  shop.anchoredPosition.y = 0;
  engine::ui::Rect shown = shop.worldRect();
  EXPECT_GE(shown.y, screen.y);
  EXPECT_LE(shown.y + shown.height, screen.y + screen.height);
}

TEST_F(LobbyTest, TheEnergyWindowCountsDownEveryStepAndSaysWhenEnergyIsFull) {
  data::DataManeger& s = OpenReady();
  lobby->OpenEnergyWindow();
  EXPECT_EQ(lobby->EnergyTextinWin->text(), "3/5");
  Frames(1);
  const std::string first = lobby->EnergyTimeText->text();
  // The test clock moves apart from the frames, so seven seconds pass for the countdown while only
  // one frame runs.
  clock_->Advance(std::chrono::seconds(7));
  Frames(1);
  EXPECT_NE(lobby->EnergyTimeText->text(), first);
  // Compared with the store's own string, so the test does not depend on the countdown's format.
  EXPECT_EQ(lobby->EnergyTimeText->text(), s.GetEnergyAddTime());
  s.EnergyMax();
  Frames(2);  // the store's own step notices first
  EXPECT_EQ(lobby->EnergyTimeText->text(), "Energy in Max!");
  EXPECT_EQ(lobby->EnergyTextinWin->text(), "5/5");
}

TEST_F(LobbyTest, TheRewardGivesOnePointButNeverAboveTheMaximum) {
  data::DataManeger& s = OpenReady();
  s.EnergyMax();
  lobby->GetReward();
  EXPECT_EQ(s.GetEnergy(), 5);
  s.AddEnergy(-5);
  // Energy is now 0, but the button follows only on a step; without this frame it would still be
  // interactable.
  Frames(1);
  ASSERT_FALSE(lobby->GoButton->interactable());
  lobby->GetReward();
  EXPECT_EQ(s.GetEnergy(), 1);
  Frames(1);
  EXPECT_TRUE(lobby->GoButton->interactable());
}

TEST_F(LobbyTest, AWatchedEnergyVideoGivesAPointTheFrameAfterThePlayerIsBack) {
  data::DataManeger& s = OpenReady();
  auto& sdk = engine_->Service<ads::AdService>().sdk();
  // The ad object is tested before it is asked whether it has loaded, as it may not exist in the
  // first frames.
  ASSERT_TRUE(RunUntil([&] { return lobby->rewardAd->rewardedAd && lobby->rewardAd->rewardedAd->IsLoaded(); }));
  lobby->OpenEnergyWindow();
  lobby->ShowAd();
  ASSERT_TRUE(sdk.videoCardShown());
  ASSERT_TRUE(sdk.SkipToEnd());
  ASSERT_TRUE(sdk.PressClose());
  ASSERT_TRUE(platform::ads::testing::Drain(sdk));
  // The player's events have all been delivered, yet energy is still 3: the reward waits for the
  // lobby's next frame and is not given inside the callback.
  EXPECT_EQ(s.GetEnergy(), 3);
  Frames(1);
  EXPECT_EQ(s.GetEnergy(), 4);
  Frames(1);  // the labels on the next physics step
  EXPECT_EQ(lobby->EnergyTextinWin->text(), "4/5");
  EXPECT_EQ(lobby->TextEnergy->text(), "4/5");
}

TEST_F(LobbyTest, AVideoNotReadySaysSoInTheStrip) {
  engine::Config::Override("ads.fillRate", 0.0);
  data::DataManeger& s = OpenReady();
  lobby->ShowAd();
  EXPECT_TRUE(Shown(lobby->MessagePanel));
  EXPECT_EQ(lobby->BottomText->text(), "Loading ads, please wait");
  // Four seconds more, to show that no reward arrives late for a video that never played.
  Frames(200);
  EXPECT_EQ(s.GetEnergy(), 3);
}

// ---- the buttons of the screen ----

struct ButtonCase {
  const char* path;  // under the lobby's canvas
  // Fetches the expected window from the lobby of the moment, since each case opens a new one.
  engine::Ref<engine::GameObject> (*opens)(L&);
};

TEST_F(LobbyTest, EveryButtonOfTheScreenReachesItsWindow) {
  const ButtonCase cases[] = {
      {"右上/SettingsButton", [](L& l) { return l.SettingPanel; }},
      {"右上/Energy/Plus", [](L& l) { return l.EnergyWindow; }},
      {"右上/Coins/Plus", [](L& l) { return l.ShopPanel; }},
      {"右上/Gems/Plus", [](L& l) { return l.ShopPanel; }},
      {"左下/ShopButton", [](L& l) { return l.ShopPanel; }},
      {"NoEnergy", [](L& l) { return l.EnergyWindow; }},
  };
  for (const ButtonCase& c : cases) {
    // A fresh lobby for each case: three of the buttons lead to the shop, and a panel left open by
    // one would let the next pass without working.
    OpenReady();
    engine::GameObject* canvas = engine_->Find("LobbyCanvas");
    engine::Transform* t = canvas->transform().Find(c.path);
    ASSERT_NE(t, nullptr) << c.path;
    auto* button = t->gameObject().GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr) << c.path;
    // NoEnergy is hidden while there is energy to spend, so its button is made active before the
    // press.
    button->gameObject().SetActive(true);
    button->Press();
    EXPECT_TRUE(Shown(c.opens(*lobby))) << c.path;
  }
  // The windows of later work: present and bound, opening nothing yet.
  OpenReady();
  engine::GameObject* canvas = engine_->Find("LobbyCanvas");
  for (const char* path : {"左下/ItemsButton", "左下/RankingButton", "左下/FeedbackButton", "左下/PresentButton"}) {
    engine::Transform* t = canvas->transform().Find(path);
    ASSERT_NE(t, nullptr) << path;
    t->gameObject().GetComponent<engine::ui::Button>()->Press();
  }
  // These four presses are judged by the error log alone; no window is looked at.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(LobbyTest, TheWindowsCloseControlsCloseThem) {
  OpenReady();
  const struct {
    engine::Ref<engine::GameObject> (*window)(L&);
    void (*open)(L&);
  } cases[] = {{[](L& l) { return l.SettingPanel; }, [](L& l) { l.SettingPanelOpen(); }},
               {[](L& l) { return l.EnergyWindow; }, [](L& l) { l.OpenEnergyWindow(); }},
               {[](L& l) { return l.ShopPanel; }, [](L& l) { l.ShopPanelOpen(); }}};
  for (const auto& c : cases) {
    c.open(*lobby);
    // Half a second, longer than the openings timed above, so Close is pressed on a window at
    // rest; the same wait afterwards covers the closing animation.
    Frames(25);
    const engine::Ref<engine::GameObject> window = c.window(*lobby);
    window->transform().Find("Close")->gameObject().GetComponent<engine::ui::Button>()->Press();
    Frames(25);
    EXPECT_FALSE(Shown(window));
  }
  // The shop runs last and does not touch the dimmer, so this is the state that the energy
  // window's Close button left.
  EXPECT_FALSE(Shown(lobby->Dimed));
}

}  // namespace
}  // namespace lobby_test
