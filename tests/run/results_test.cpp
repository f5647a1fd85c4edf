// The results of a lost run in the game scene: the experience a run earns, the bar that counts it with
// the level-up panels that wait for the player, the rewards of a level, and the one continue offer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/results_experience.h"
#include "results_fixture.h"

namespace results_test {
namespace {

// One lost run and the experience it must earn: 0.2 per point of the rounded-up score plus 0.7 per
// coin, with the fraction of the sum dropped.
struct ExperienceCase {
  float score;
  int coins;
  int xp;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExperienceCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ExperienceCase& c, std::ostream* os) {
  *os << "score " << c.score << ", " << c.coins << " coins";
}

class RunExperienceTest : public ::testing::TestWithParam<ExperienceCase> {};

// The 999.5 case pins the order of the steps: rounded up first it gives 1000 × 0.2 = 200, while
// the raw score would give 199.9 and truncate to 199.
TEST_P(RunExperienceTest, RoundsTheScoreUpAndTruncatesTheSum) {
  EXPECT_EQ(run::RunExperience(GetParam().score, GetParam().coins), GetParam().xp);
}

INSTANTIATE_TEST_SUITE_P(Runs, RunExperienceTest,
                         ::testing::Values(ExperienceCase{100.2f, 10, 27},  // 101 × 0.2 + 7 = 27.2
                                           ExperienceCase{57.3f, 3, 13},    // 11.6 + 2.1 = 13.7
                                           ExperienceCase{0.0f, 0, 0}, ExperienceCase{999.5f, 0, 200},
                                           ExperienceCase{25.0f, 0, 5}));

// The experience text after every frame, each distinct value once, in order.
class BarRecorder {
 public:
  void Note(const std::string& text) {
    // Compares with the last entry alone, so a text that returns after a different one is recorded
    // again and a bar that ran backwards would show in the list.
    if (seen.empty() || seen.back() != text) seen.push_back(text);
  }
  std::vector<std::string> seen;
};

TEST_F(ResultsTest, AGameOverStopsTheTrackLowersTheMusicAndShowsTheResultsAfterOneAndAHalfSeconds) {
  StartRun();
  Lose(100.2f, 10);
  EXPECT_EQ(director->Speed, 0.0f);
  EXPECT_FLOAT_EQ(engine_->Find("GameBGM")->GetComponent<engine::AudioSource>()->volume(), 0.4f);
  // The two waits close in on the delay from both sides: hidden at 1.45 s, on show at 1.55 s.
  Seconds(1.45f);
  EXPECT_FALSE(director->GameOverPanel->activeSelf());
  Seconds(0.1f);
  EXPECT_TRUE(director->GameOverPanel->activeSelf());
  EXPECT_TRUE(director->Dimed->activeSelf());
  EXPECT_EQ(director->GOScoreCount->text(), "101");
  EXPECT_EQ(director->GOCoinCount->text(), "10");
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(director->GameOverPanel->transform().localScale().x, 0.35f);
}

TEST_F(ResultsTest, NoExperienceLeavesTheBarStillAndTheContinueUsableAtOnce) {
  StartRun();
  LoseAndShowResults(0.0f, 0, true);
  ASSERT_NE(continueButton(), nullptr);
  EXPECT_TRUE(continueButton()->interactable());
  EXPECT_EQ(xpText(), "0/50");
  Seconds(1.0f);
  EXPECT_EQ(bar().value(), 0.0f);
  EXPECT_EQ(store->GetLevel(), 0);
  EXPECT_FALSE(director->LevelUPPanel->activeSelf());
}

TEST_F(ResultsTest, ALevelUpWaitsForThePlayerAndItsRewardsAreGrantedAtOnce) {
  StartRun();
  store->AddXP(50 + 53 + 60);  // level 2 with 60 of 61
  // Read after the set-up gain, so that the differences checked below come from the lost run
  // alone.
  const int coins = store->GetCoin(), gems = store->GetGem(), energy = store->GetEnergy();
  LoseAndShowResults(25.0f, 0, true);  // 5 experience

  // 60 + 5 is 65: 61 complete level 2 and 4 are left of the 74 for level 3. The store already
  // holds this final state while the bar on screen has yet to count there.
  EXPECT_EQ(store->GetLevel(), 3);
  EXPECT_EQ(store->GetXP(), 4);
  EXPECT_EQ(store->GetMaxXP(), 74);
  EXPECT_EQ(store->GetCoin(), coins + 100);
  EXPECT_EQ(store->GetGem(), gems + 5);
  EXPECT_EQ(store->GetEnergy(), energy + 1);
  EXPECT_FALSE(continueButton()->interactable());

  BarRecorder bar;
  bar.Note(xpText());
  EXPECT_TRUE(RunUntil([&] {
    bar.Note(xpText());
    return director->レベルアップコンテニュー待ち;
  }));
  EXPECT_TRUE(director->LevelUPPanel->activeSelf());
  EXPECT_EQ(director->LUPLevelText->text(), "3");
  EXPECT_EQ(director->LevelText->text(), "3");
  Seconds(2.0f);  // it waits, however long the player looks
  EXPECT_TRUE(director->レベルアップコンテニュー待ち);
  EXPECT_FLOAT_EQ(rectOf(director->LevelUpBack).anchoredPosition.y, 170.0f);
  EXPECT_FLOAT_EQ(director->LevelUpImage->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(director->LevelUpRewards->transform().localScale().y, 0.5f);
  EXPECT_FALSE(continueButton()->interactable());

  director->LevelUPContinue();
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    bar.Note(xpText());
  }
  // Five steps for five experience: one fills the old level and four count into the new one, with
  // no 0/74 in between.
  EXPECT_EQ(bar.seen, (std::vector<std::string>{"60/61", "61/61", "1/74", "2/74", "3/74", "4/74"}));
  EXPECT_FLOAT_EQ(rectOf(director->LevelUpBack).anchoredPosition.y, 1000.0f);
  EXPECT_FLOAT_EQ(director->LevelUpImage->fillAmount(), 0.0f);
  EXPECT_EQ(director->LevelUpRewards->transform().localScale(), glm::vec3(0.5f, 0.0f, 0.0f));
  EXPECT_TRUE(continueButton()->interactable());
}

TEST_F(ResultsTest, AGainAcrossTwoLevelsShowsTwoPanelsEachWaitingForThePlayer) {
  StartRun();
  LoseAndShowResults(600.0f, 0, false);  // 120 experience from level 0: 50, 53, then 17 of 61
  EXPECT_EQ(store->GetLevel(), 2);
  EXPECT_EQ(store->GetXP(), 17);

  std::vector<std::string> panels;
  for (int panel = 0; panel < 2; ++panel) {
    ASSERT_TRUE(RunUntil([&] { return director->レベルアップコンテニュー待ち; }));
    // Pairs the panel's level with the bar's text, to show that the bar stands full while it waits
    // for the player.
    panels.push_back(director->LUPLevelText->text() + " at " + xpText());
    Seconds(0.5f);  // the panel closes only when the player says so
    EXPECT_TRUE(director->レベルアップコンテニュー待ち);
    director->LevelUPContinue();
    Frames(1);
  }
  EXPECT_EQ(panels, (std::vector<std::string>{"1 at 50/50", "2 at 53/53"}));
  ASSERT_TRUE(RunUntil([&] { return xpText() == "17/61"; }));
  Seconds(0.5f);
  EXPECT_EQ(xpText(), "17/61");
  EXPECT_FALSE(director->レベルアップコンテニュー待ち);
}

TEST_F(ResultsTest, ClosingALevelUpEarlyStillParksItsPlate) {
  StartRun();
  LoseAndShowResults(250.0f, 0, false);  // 50 experience: exactly one level
  ASSERT_TRUE(RunUntil([&] { return director->レベルアップコンテニュー待ち; }));
  Frames(3);  // the plate is still dropping in
  director->LevelUPContinue();
  // Long enough for a drop-in that kept running after the close to pull the plate away from its
  // parked height.
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(rectOf(director->LevelUpBack).anchoredPosition.y, 1000.0f);
  EXPECT_FLOAT_EQ(director->LevelUpImage->fillAmount(), 0.0f);
  EXPECT_EQ(director->LevelUpRewards->transform().localScale().y, 0.0f);
}

// ResultsTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would add a second ::testing::Test base.
class ContinueOfferTest : public ResultsTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(ContinueOfferTest, TheSeededDrawDecidesAndOneInFourIsWithheld) {
  StartRun();
  Lose(10.0f, 0);
  Seconds(0.5f);
  // Called while the results are still pending, because the prediction can hold only if the
  // deciding draw comes after the seed.
  const bool withheld = SeedWithholdsContinue(GetParam());
  Seconds(1.0f);
  ASSERT_TRUE(director->GameOverPanel->activeSelf());
  // Nobody has pressed the button here, so a true Continued means that the offer stands, not that
  // it was taken.
  EXPECT_EQ(director->Continued, !withheld);
  Frames(1);  // a destroyed button is gone at the end of the frame
  EXPECT_EQ(static_cast<bool>(director->ContinueButton), !withheld);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ContinueOfferTest, ::testing::Range<std::uint32_t>(1, 9));

}  // namespace
}  // namespace results_test
