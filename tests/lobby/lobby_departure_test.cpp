// Go and the departure: what Go spends and saves, the 6.7 s timeline from the press to the game scene,
// and the message strip.

#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "engine/ui/ui_builders.h"
#include "lobby_fixture.h"

namespace lobby_test {
namespace {

// Frames until `seconds` after the moment of the call.
class DepartureTest : public LobbyTest {
 protected:
  void Until(float seconds) {
    const int target = static_cast<int>(seconds / kFrame + 0.5f);
    Frames(target - elapsed_);
    elapsed_ = target;
  }
  void Press() {
    lobby->GoButton->Press();
    elapsed_ = 0;
  }
  [[nodiscard]] float X(const engine::Ref<engine::GameObject>& group) const {
    return engine::ui::RectOf(*group).anchoredPosition.x;
  }
  int elapsed_ = 0;
};

TEST_F(DepartureTest, GoSpendsOneEnergyAndSavesAllThreeRecords) {
  data::DataManeger& s = OpenReady();
  s.AddCoin(40);
  Frames(100);
  Press();
  EXPECT_EQ(s.GetEnergy(), 2);
  EXPECT_TRUE(lobby->isStarted);
  EXPECT_FALSE(lobby->GoButton->interactable());
  lobby->GoButton->Press();  // once only
  lobby->GetGoButton();
  EXPECT_EQ(s.GetEnergy(), 2);
  Until(7.0f);
  ASSERT_TRUE(InTheGame());
  data::DataManeger& next = Start();  // what was saved is what the next start reads
  EXPECT_EQ(next.GetEnergy(), 2);
  EXPECT_EQ(next.GetCoin(), 40);
}

struct EnergyCase {
  const char* name;
  int add;       // to the start's 3 of 5, without the cap
  int after;     // energy once Go is pressed
  bool noEnergy;  // NoEnergy shown during the departure
};

class GoEnergy : public DepartureTest, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(GoEnergy, GoLeavesTheSmallerOfOneLessAndTheMaximum) {
  data::DataManeger& s = OpenReady();
  s.AddEnergyWhithOutMax(GetParam().add);
  Frames(1);
  Press();
  EXPECT_EQ(s.GetEnergy(), GetParam().after);
  Until(2.0f);
  EXPECT_EQ(Shown(lobby->NoEnergy), GetParam().noEnergy);
  EXPECT_FALSE(lobby->GoButton->interactable()) << "never again after the press";
}

INSTANTIATE_TEST_SUITE_P(Cases, GoEnergy,
                         ::testing::Values(EnergyCase{"LastPoint", -2, 0, true}, EnergyCase{"SevenOfFive", 4, 5, false},
                                           EnergyCase{"Three", 0, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DepartureTest, TheDepartureTimeline) {
  OpenReady();
  Frames(100);  // the game scene is loading, held back
  const glm::vec3 camera = lobby->MainCamera->transform().localPosition();
  Press();
  EXPECT_TRUE(Shown(lobby->Ship));

  Until(1.02f);  // the controls have gone, with ease-in-out elastic, to their places
  EXPECT_EQ(X(lobby->左下), -320.0f);
  EXPECT_EQ(X(lobby->右上), 210.0f);
  EXPECT_EQ(X(lobby->左上), -320.0f);
  EXPECT_EQ(engine::ui::RectOf(*lobby->GoButton).anchoredPosition.x, 210.0f);

  Until(2.98f);  // the ship waits at its hover, the camera is still
  EXPECT_EQ(lobby->MainCamera->transform().localPosition(), camera);
  const glm::vec3 hover = lobby->Ship->transform().position();
  Until(3.1f);
  EXPECT_NE(lobby->MainCamera->transform().localPosition(), camera) << "shaking from 3 s";
  EXPECT_NE(lobby->Ship->transform().position(), hover) << "flying from 3 s";
  EXPECT_TRUE(lobby->LobbyPlayer) << "still there at 3.1 s";
  Until(3.3f);
  EXPECT_FALSE(lobby->LobbyPlayer) << "taken aboard at 3.2 s";
  Until(3.72f);
  EXPECT_EQ(lobby->Ship->transform().position(), glm::vec3(14.0f, 2.0f, -11.0f));
  EXPECT_TRUE(Shown(engine::Ref<engine::GameObject>(lobby->DimedStart->gameObject())));

  Until(5.52f);
  EXPECT_EQ(lobby->MainCamera->transform().localPosition(), camera) << "settled where it was";
  Until(5.68f);
  EXPECT_EQ(lobby->DimedStart->fillAmount(), 0.0f) << "the fade waits 2 s after the ship's arrival";
  Until(6.2f);
  const float midway = lobby->DimedStart->fillAmount();
  EXPECT_GT(midway, 0.85f) << "ease-out quintic: most of the way by half time";
  EXPECT_LT(midway, 1.0f);
  EXPECT_FALSE(InTheGame());
  Until(6.64f);
  EXPECT_FALSE(InTheGame()) << "not before the fade has ended";
  Until(6.8f);
  EXPECT_TRUE(InTheGame());
}

TEST_F(DepartureTest, GoBeforeTheGameSceneStartedLoadingStillSwitchesAfterTheFade) {
  OpenReady();
  Frames(1);
  ASSERT_FALSE(lobby->asyncGame);
  Press();
  Until(6.64f);
  EXPECT_TRUE(lobby->asyncGame) << "the load started meanwhile";
  EXPECT_FALSE(InTheGame());
  Until(6.8f);
  EXPECT_TRUE(InTheGame());
}

// ---- the message strip ----

TEST_F(DepartureTest, ASecondMessageReplacesTheFirstAndStaysAFullFiveSeconds) {
  OpenReady();
  engine::ui::RectTransform& strip = engine::ui::RectOf(*lobby->MessagePanel);
  EXPECT_FALSE(Shown(lobby->MessagePanel));
  lobby->BottomMessage("first");
  elapsed_ = 0;
  EXPECT_TRUE(Shown(lobby->MessagePanel));
  EXPECT_EQ(lobby->BottomText->text(), "first");
  Until(0.32f);
  EXPECT_EQ(strip.anchoredPosition.y, -50.0f);
  Until(3.0f);
  lobby->BottomMessage("second");
  EXPECT_EQ(lobby->BottomText->text(), "second");
  Until(7.9f);  // past the first's 5 s and its slide-out
  EXPECT_TRUE(Shown(lobby->MessagePanel));
  EXPECT_EQ(strip.anchoredPosition.y, -50.0f);
  Until(8.4f);  // 5 s after the second, and 0.3 s of sliding away
  EXPECT_EQ(strip.anchoredPosition.y, 53.0f);
  EXPECT_FALSE(Shown(lobby->MessagePanel));
}

}  // namespace
}  // namespace lobby_test
