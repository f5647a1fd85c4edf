// The lobby screen before Go: the wait for the rank, the King decorations and "PreviousRank", the
// profile labels, and Go following the energy.

#include <optional>

#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_builders.h"
#include "lobby_fixture.h"
#include "platform/backend/loopback_server.h"

namespace lobby_test {
namespace {

// ---- the rank and the King decorations ----

// One visit: the back end it meets and what the player should see.
struct Visit {
  const char* backend;  // "embedded" (the player is first there) or "offline"
  int rank;
  bool beOne;  // "You are number one!"
  bool king;
};

TEST_F(LobbyTest, TheFirstRankOneShowsThePanelLaterVisitsOnlyTheCrownAndRankZeroStartsOver) {
  backend_test::ClosedPort offline;
  const Visit visits[] = {
      {"embedded", 1, true, true},   // first time at the top
      {"embedded", 1, false, true},  // still there: no panel again
      {"offline", 0, false, false},  // offline: no King, 0 kept
      {"embedded", 1, true, true},   // back at the top after a visit at 0: the panel again
  };
  int n = 0;
  for (const Visit& v : visits) {
    ++n;
    engine::Config::Override("backend.url", std::string(v.backend) == "embedded" ? "embedded" : offline.Url());
    Open();
    Frames(1);  // the scene starts and asks; the answer comes in a later frame
    EXPECT_TRUE(Shown(lobby->Dimed)) << "visit " << n << ": dimmed while the rank is on its way";
    EXPECT_TRUE(Shown(lobby->LoadingPanel)) << "visit " << n;
    ASSERT_TRUE(RunUntil([&] { return lobby->rankArrived(); })) << "visit " << n;
    EXPECT_FALSE(Shown(lobby->Dimed)) << "visit " << n;
    EXPECT_FALSE(Shown(lobby->LoadingPanel)) << "visit " << n;
    EXPECT_EQ(Shown(lobby->BeOneOanel), v.beOne) << "visit " << n;
    EXPECT_EQ(Shown(lobby->KingLobbyObjects), v.king) << "visit " << n;
    EXPECT_EQ(engine::Settings::GetInt("PreviousRank", -1), v.rank) << "visit " << n;
  }
}

TEST_F(LobbyTest, TheNumberOnePanelClosesByItsOwnButton) {
  OpenReady();
  ASSERT_TRUE(Shown(lobby->BeOneOanel));
  engine::Transform* ok = lobby->BeOneOanel->transform().Find("Card/Body/OkButton");
  ASSERT_NE(ok, nullptr);
  ok->gameObject().GetComponent<engine::ui::Button>()->Press();
  EXPECT_FALSE(Shown(lobby->BeOneOanel));
  EXPECT_TRUE(Shown(lobby->KingLobbyObjects));
}

// A server that never answers: the lobby waits no longer than the back end's own time-out, and then
// is as usable as an offline one.
TEST_F(LobbyTest, ASilentServerGivesRankZeroAndAUsableLobbyWithinItsTimeOut) {
  backend_test::LoopbackServer silent(backend_test::LoopbackServer::Behaviour::Silent);
  engine::Config::Override("backend.url", silent.Url());
  engine::Config::Override("backend.connectTimeoutMs", 500);
  engine::Config::Override("backend.totalTimeoutMs", 800);
  Open();
  const auto asked = std::chrono::steady_clock::now();
  ASSERT_TRUE(RunUntil([&] { return lobby->rankArrived(); }));
  EXPECT_GE(silent.Connections(), 1) << "the lookup did go to the server";
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(30)) << "bounded by the time-out";
  EXPECT_FALSE(Shown(lobby->Dimed));
  EXPECT_FALSE(Shown(lobby->KingLobbyObjects));
  EXPECT_EQ(engine::Settings::GetInt("PreviousRank", -1), 0);
  Frames(1);
  EXPECT_TRUE(lobby->GoButton->interactable());
}

// ---- the profile ----

// Before, "1000000000/2147483647" spilled out of the energy counter, a name with a line feed spilled
// into the next label, and a 1 KB name ran over the screen.
TEST_F(LobbyTest, HugeValuesAndAnyNameStayInsideTheirLabelsOnOneLine) {
  data::DataManeger& s = Open();
  s.username = "Moon\nRabbit" + std::string(1024, 'W');
  s.AddEnergyWhithOutMax(1000000000 - s.GetEnergy());
  s.AddMaxEnergy(2147483647);
  s.AddCoin(2147483647);
  s.AddGem(2147483647);
  ASSERT_TRUE(RunUntil([&] { return lobby->rankArrived(); }));
  Frames(1);
  ASSERT_EQ(lobby->TextEnergy->text(), "1000000000/2147483647");
  for (engine::ui::Text* label : {lobby->TextEnergy.get(), lobby->TextCoin.get(), lobby->TextGem.get(),
                                  lobby->UserNameUI.get(), lobby->TextXP.get()}) {
    const auto& layout = label->Layout();  // in canvas units, at the size it is drawn
    EXPECT_EQ(layout.lines.size(), 1u) << label->text().substr(0, 30);
    EXPECT_LE(layout.width, engine::ui::RectOf(*label).size().x + 0.5f) << label->text().substr(0, 30);
  }
}

TEST_F(LobbyTest, LevelAndExperienceKeepTheirValuesFromTheRankWhileCurrenciesFollowEveryStep) {
  data::DataManeger& s = Open();
  s.AddCoin(120);
  s.AddGem(9);
  s.AddXP(30);
  ASSERT_TRUE(RunUntil([&] { return lobby->rankArrived(); }));
  EXPECT_EQ(lobby->UserNameUI->text(), "Tester");
  EXPECT_EQ(lobby->TextLevel->text(), "0");
  EXPECT_EQ(lobby->TextXP->text(), "30/50");
  EXPECT_EQ(lobby->SliderXP->maxValue(), 50.0f);
  EXPECT_EQ(lobby->SliderXP->value(), 30.0f);
  EXPECT_EQ(lobby->TextCoin->text(), "120");
  EXPECT_EQ(lobby->TextCoinInShop->text(), "120");
  EXPECT_EQ(lobby->TextGem->text(), "9");
  EXPECT_EQ(lobby->TextGemInShop->text(), "9");
  EXPECT_EQ(lobby->TextEnergy->text(), "3/5");

  s.AddXP(100);  // two levels while the lobby is open
  s.AddCoin(5);
  s.AddGem(1);
  s.AddEnergy(1);
  Frames(1);
  EXPECT_EQ(lobby->TextLevel->text(), "0");
  EXPECT_EQ(lobby->TextXP->text(), "30/50");
  EXPECT_EQ(lobby->SliderXP->value(), 30.0f);
  EXPECT_EQ(lobby->TextCoin->text(), "125");
  EXPECT_EQ(lobby->TextCoinInShop->text(), "125");
  EXPECT_EQ(lobby->TextGem->text(), "10");
  EXPECT_EQ(lobby->TextGemInShop->text(), "10");
  EXPECT_EQ(lobby->TextEnergy->text(), "4/5");
  EXPECT_EQ(lobby->EnergyTextinWin->text(), "4/5");
}

TEST_F(LobbyTest, GoSlidesInASecondAfterTheRankAndTheGameSceneStartsLoadingHalfASecondLater) {
  OpenReady();
  engine::ui::RectTransform& go = engine::ui::RectOf(*lobby->GoButton);
  const float start = go.anchoredPosition.x;
  Frames(48);  // 0.96 s
  EXPECT_EQ(go.anchoredPosition.x, start);
  Frames(24);  // 1.44 s
  EXPECT_FALSE(lobby->asyncGame);
  Frames(6);  // 1.56 s
  EXPECT_EQ(go.anchoredPosition.x, -13.0f);
  ASSERT_TRUE(lobby->asyncGame);
  EXPECT_FALSE(lobby->asyncGame->allowSceneActivation);
  Frames(200);
  EXPECT_FALSE(InTheGame()) << "held at activation until Go";
  EXPECT_FALSE(Shown(lobby->LoadingPanel));
  EXPECT_FALSE(Shown(lobby->Ship));
}

TEST_F(LobbyTest, ASecondRankStartsNoSecondLoadOfTheGameScene) {
  OpenReady();
  EXPECT_TRUE(lobby->CallOperation("ReturnRank", 1));  // by name, as the store sends it
  Frames(100);
  ASSERT_TRUE(lobby->asyncGame);
  const auto first = lobby->asyncGame;
  Frames(100);
  EXPECT_EQ(lobby->asyncGame, first);
  EXPECT_TRUE(engine::Log::Contains("LobbyManeger: a second rank (1) ignored"));
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

// ---- energy and Go ----

TEST_F(LobbyTest, AtZeroEnergyGoIsOffAndNoEnergyShownUntilAPointComesBack) {
  data::DataManeger& s = OpenReady();
  s.AddEnergy(-3);
  Frames(1);
  EXPECT_FALSE(lobby->GoButton->interactable());
  EXPECT_TRUE(Shown(lobby->NoEnergy));
  lobby->GoButton->Press();
  lobby->GetGoButton();
  EXPECT_EQ(s.GetEnergy(), 0);
  EXPECT_FALSE(lobby->isStarted);
  s.AddEnergy(1);  // as regeneration would
  EXPECT_FALSE(lobby->GoButton->interactable()) << "not before the next physics step";
  Frames(1);
  EXPECT_TRUE(lobby->GoButton->interactable());
  EXPECT_FALSE(Shown(lobby->NoEnergy));
}

TEST_F(LobbyTest, ANegativeEnergyFromADamagedSaveBuysNoRun) {
  data::DataManeger& s = OpenReady();
  s.AddEnergy(-4);
  Frames(1);
  EXPECT_FALSE(lobby->GoButton->interactable());
  EXPECT_TRUE(Shown(lobby->NoEnergy));
}

TEST_F(LobbyTest, EnterOrSpacePressesGoUnlessAWindowIsOpen) {
  for (engine::Key key : {engine::Key::Return, engine::Key::Space}) {
    data::DataManeger& s = OpenReady();
    Frames(1);
    const int energy = s.GetEnergy();
    auto& script = engine_->Service<engine::InputSystem>().script();
    lobby->SettingPanelOpen();
    script.PressKey(key);
    Frames(1);
    script.ReleaseKey(key);
    Frames(1);
    EXPECT_FALSE(lobby->isStarted) << engine::KeyName(key) << ": the dimmer covers Go";
    lobby->SettingPanelClose();
    script.PressKey(key);
    Frames(1);
    script.ReleaseKey(key);
    EXPECT_TRUE(lobby->isStarted) << engine::KeyName(key);
    EXPECT_EQ(s.GetEnergy(), energy - 1) << engine::KeyName(key);
  }
}

}  // namespace
}  // namespace lobby_test
