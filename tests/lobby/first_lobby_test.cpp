// The first lobby between runs: what it shows, when Go can be pressed, and what Go spends and saves
// before it lets the game scene in.

#include "lobby/first_lobby.h"

#include <gtest/gtest.h>

#include "data/profile_fixture.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_builders.h"
#include "scenes/lobby_scene.h"

namespace {

// Drives the lobby scene in fixed 1/60 s frames against a real profile store, with a bare scene
// standing in for the game. Tests call Open first, change the profile through the store, step
// frames so the lobby reacts, then read its labels, button state or the current scene. Starting
// the profile again reads back what Go saved.
class FirstLobbyTest : public test_support::ProfileTest {
 protected:
  // Sets store and lobby afresh, so a test may call it again for a second visit; pointers kept
  // from an earlier call belong to the earlier start.
  void Open() {
    store = &Start();
    engine_->RegisterScene("Lobby", scenes::BuildLobby);
    engine_->RegisterScene("NewGame", [](engine::Engine& e) -> engine::SceneBuild {
      e.CreateObject("GameStandIn");
      co_return;
    });
    ASSERT_TRUE(engine_->LoadSceneNow("Lobby"));
    lobby = engine_->Find("LobbyManeger")->GetComponent<lobby::FirstLobby>();
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(1.0f / 60.0f);
  }
  [[nodiscard]] bool InTheGame() const { return engine_->currentSceneName() == "NewGame"; }

  data::DataManeger* store = nullptr;
  lobby::FirstLobby* lobby = nullptr;
};

TEST_F(FirstLobbyTest, ShowsTheProfileAndFollowsItAsItChanges) {
  Open();
  EXPECT_EQ(lobby->LevelText->text(), "0");
  EXPECT_EQ(lobby->CoinText->text(), "0");
  EXPECT_EQ(lobby->GemText->text(), "0");
  EXPECT_EQ(lobby->TextEnergy->text(), "3/5");
  store->AddCoin(250);
  store->AddGem(7);
  store->AddXP(60);
  store->AddEnergyWhithOutMax(4);
  // The labels are read only after a frame has run on the changed profile.
  Frames(1);
  EXPECT_EQ(lobby->CoinText->text(), "250");
  EXPECT_EQ(lobby->GemText->text(), "7");
  EXPECT_EQ(lobby->LevelText->text(), "1");
  EXPECT_EQ(lobby->TextEnergy->text(), "7/5");
}

// Before, "1000000000/2147483647" spilled out of the energy row over the card's edge.
TEST_F(FirstLobbyTest, HugeValuesStayInsideTheirRowOnOneLine) {
  Open();
  // Subtracting the current energy makes the total land on exactly 1000000000.
  store->AddEnergyWhithOutMax(1000000000 - store->GetEnergy());
  // The maximum starts at 5, so the label expected below also shows the sum held at 2147483647
  // instead of overflowing.
  store->AddMaxEnergy(2147483647);
  store->AddCoin(2147483647);
  Frames(1);
  ASSERT_EQ(lobby->TextEnergy->text(), "1000000000/2147483647");
  for (engine::ui::Text* value : {lobby->TextEnergy.get(), lobby->CoinText.get()}) {
    const auto& layout = value->Layout();  // in canvas units, at the size it is drawn
    // The width check alone would pass for text wrapped onto a second line.
    EXPECT_EQ(layout.lines.size(), 1u) << value->text();
    EXPECT_LE(layout.width, engine::ui::RectOf(*value).size().x + 0.5f) << value->text();
  }
}

TEST_F(FirstLobbyTest, GoSpendsOneEnergySavesAndLetsTheGameSceneIn) {
  Open();
  store->AddCoin(40);
  Frames(100);  // 1.5 s: the game scene is loading, held back
  ASSERT_TRUE(lobby->asyncGame);
  EXPECT_FALSE(InTheGame());
  lobby->GoButton->Press();
  EXPECT_EQ(store->GetEnergy(), 2);
  EXPECT_FALSE(lobby->GoButton->interactable());
  EXPECT_TRUE(lobby->DepartingPanel->activeSelf());
  lobby->GoButton->Press();  // once only
  // Calls the handler directly, past the disabled button, so the handler itself has to refuse a
  // second spend.
  lobby->GetGoButton();
  EXPECT_EQ(store->GetEnergy(), 2);
  Frames(3);
  EXPECT_TRUE(InTheGame());

  data::DataManeger& next = Start();  // what was saved is what the next start reads
  EXPECT_EQ(next.GetEnergy(), 2);
  EXPECT_EQ(next.GetCoin(), 40);
}

TEST_F(FirstLobbyTest, EnterOrSpaceIsTheGoButton) {
  for (engine::Key key : {engine::Key::Return, engine::Key::Space}) {
    Open();
    // The second pass starts from the energy the first one saved, so the check is relative: 3 to
    // 2, then 2 to 1.
    const int energy = store->GetEnergy();
    auto& script = engine_->Service<engine::InputSystem>().script();
    script.PressKey(key);
    Frames(1);
    script.ReleaseKey(key);
    EXPECT_EQ(store->GetEnergy(), energy - 1) << engine::KeyName(key);
    EXPECT_TRUE(lobby->isStarted) << engine::KeyName(key);
  }
}

TEST_F(FirstLobbyTest, GoPressedBeforeTheGameSceneLoadsWaitsForTheLoad) {
  Open();
  lobby->GoButton->Press();
  // One second is too short for the load; the 40 frames after it bring the total to about 1.67 s.
  Frames(60);
  EXPECT_FALSE(InTheGame());
  Frames(40);
  EXPECT_TRUE(InTheGame());
}

TEST_F(FirstLobbyTest, WithoutEnergyGoCannotBePressedUntilAPointComesBack) {
  Open();
  store->AddEnergy(-3);
  Frames(1);
  EXPECT_FALSE(lobby->GoButton->interactable());
  lobby->GoButton->Press();
  lobby->GetGoButton();
  EXPECT_EQ(store->GetEnergy(), 0);
  // As long as the load takes in the other tests, so only the refused Go keeps the game out.
  Frames(100);
  EXPECT_FALSE(InTheGame());
  store->AddEnergy(1);
  Frames(1);
  EXPECT_TRUE(lobby->GoButton->interactable());
}

TEST_F(FirstLobbyTest, EnergyAboveTheMaximumComesDownToTheMaximumOnGo) {
  Open();
  store->AddEnergyWhithOutMax(4);  // 7 of 5
  Frames(1);
  lobby->GoButton->Press();
  // One less than 7 is 6, still above the maximum, so 5 is left.
  EXPECT_EQ(store->GetEnergy(), 5);
}

}  // namespace
