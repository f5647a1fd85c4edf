// The continue bought with the rewarded video, the way back to the lobby with the run banked, saved and
// uploaded, and the bottom message strip, in the game scene with the advertising stand-in.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "ads/ad_service.h"
#include "ads/banner_ad_manager.h"
#include "ads/game_scene_ad_manager.h"
#include "data/backend_service.h"
#include "results_fixture.h"

namespace results_test {
namespace {

class ContinueTest : public ResultsTest {
 protected:
  platform::ads::MobileAds& sdk() { return engine_->Service<ads::AdService>().sdk(); }
  void WaitForTheVideoToLoad() {
    ASSERT_TRUE(RunUntil([&] { return director->adManager->rewardedAd && director->adManager->rewardedAd->IsLoaded(); }));
  }
  // The results of a first game over with the continue offered and the bar done counting.
  void ResultsWithContinue(float score, int coins) {
    LoseAndShowResults(score, coins, true);
    ASSERT_TRUE(RunUntil([&] {
      if (director->レベルアップコンテニュー待ち) director->LevelUPContinue();
      return continueButton() != nullptr && continueButton()->interactable();
    }));
  }
  // Watches the video to its end and closes it with the card's own controls.
  void WatchTheVideo() {
    ASSERT_TRUE(RunUntil([&] { return sdk().videoCardShown(); }));
    ASSERT_TRUE(sdk().SkipToEnd());
    Frames(1);
    ASSERT_TRUE(sdk().PressClose());
    ASSERT_TRUE(RunUntil([&] { return director->Speed != 0.0f; }));
  }
};

TEST_F(ContinueTest, AWatchedVideoClearsTheTrackAndTheRunGoesOnAtSpeedTen) {
  StartRun();
  WaitForTheVideoToLoad();
  ResultsWithContinue(120.0f, 7);
  ASSERT_FALSE(director->MoveObjects.empty());
  continueButton()->Press();
  EXPECT_EQ(director->BottomText->text(), "Loading ads, please wait");
  EXPECT_TRUE(director->MessagePanel->activeSelf());
  WatchTheVideo();

  EXPECT_EQ(LogCount("GetReward"), 1);
  EXPECT_FLOAT_EQ(director->Speed, 10.0f);
  EXPECT_FALSE(director->GameOverPanel->activeSelf());
  EXPECT_FLOAT_EQ(director->GameOverPanel->transform().localScale().x, 0.1f);
  EXPECT_FALSE(director->Dimed->activeSelf());
  EXPECT_TRUE(director->MoveObjects.empty());
  EXPECT_TRUE(director->Player->enabled());
  EXPECT_TRUE(director->cc->enabled());
  EXPECT_FALSE(director->bannerManager->bannerView->IsVisible());
  EXPECT_FLOAT_EQ(engine_->Find("GameBGM")->GetComponent<engine::AudioSource>()->volume(), 0.4f);
  EXPECT_FLOAT_EQ(director->Score, 120.0f);  // the score and the coins carry on
  EXPECT_EQ(director->CountCoin, 7);

  Seconds(0.9f);
  EXPECT_TRUE(director->MoveObjects.empty());
  Seconds(0.2f);  // rows resume a second after the continue
  EXPECT_FALSE(director->MoveObjects.empty());
  EXPECT_GT(director->Score, 120.0f);
}

TEST_F(ContinueTest, AVideoClosedEarlyGivesNoContinueAndAskingAgainOnlyShowsTheMessage) {
  StartRun();
  WaitForTheVideoToLoad();
  ResultsWithContinue(50.0f, 0);
  continueButton()->Press();
  ASSERT_TRUE(RunUntil([&] { return sdk().videoCardShown(); }));
  ASSERT_TRUE(sdk().PressClose());
  Seconds(1.0f);
  EXPECT_EQ(director->Speed, 0.0f);
  EXPECT_EQ(LogCount("GetReward"), 0);
  continueButton()->Press();
  Seconds(1.0f);
  EXPECT_FALSE(sdk().videoCardShown());
  EXPECT_EQ(LogCount("DidntLoadRewardAd"), 1);
  EXPECT_TRUE(director->GameOverPanel->activeSelf());
}

TEST_F(ContinueTest, TheSecondGameOverAfterAContinueOnlyChangesTheExperienceText) {
  StartRun();
  store->AddXP(20);
  WaitForTheVideoToLoad();
  ResultsWithContinue(150.0f, 10);  // 37 experience: 57 of 50 is level 1 with 7 of 53
  continueButton()->Press();
  WatchTheVideo();
  const int level = store->GetLevel(), xp = store->GetXP(), coins = store->GetCoin();
  const std::string levelText = director->LevelText->text();
  const float barValue = bar().value(), barMax = bar().maxValue();

  Seconds(2.0f);
  Lose(director->Score, director->CountCoin);
  Seconds(1.6f);
  ASSERT_TRUE(director->GameOverPanel->activeSelf());
  EXPECT_EQ(xpText(), "You can't get EXP As you have continued!");
  EXPECT_EQ(director->LevelText->text(), levelText);
  EXPECT_EQ(bar().value(), barValue);
  EXPECT_EQ(bar().maxValue(), barMax);
  EXPECT_EQ(store->GetLevel(), level);
  EXPECT_EQ(store->GetXP(), xp);
  EXPECT_EQ(store->GetCoin(), coins);
  EXPECT_FALSE(director->ContinueButton);  // no second continue
  EXPECT_TRUE(director->bannerManager->bannerView->IsVisible() ||
              RunUntil([&] { return director->bannerManager->bannerView->IsVisible(); }));
}

// A level-up closed with its OK leaves nothing of the results screen shown in the continued run: no
// parked plate or OK button over the track for the UI to walk, hit-test and draw every frame.
TEST_F(ContinueTest, AContinueAfterALevelUpShowsNoMoreOfTheResultsScreenThanBeforeTheGameOver) {
  StartRun();
  engine::GameObject& canvas = director->GameOverPanel->transform().parent()->gameObject();
  const auto shown = [&] { return canvas.GetComponentsInChildren<engine::ui::RectTransform>().size(); };
  const std::size_t beforeResults = shown();
  WaitForTheVideoToLoad();
  ResultsWithContinue(250.0f, 0);  // 50 experience from level 0: one level-up, closed with its OK
  ASSERT_EQ(store->GetLevel(), 1);
  EXPECT_FALSE(director->LevelUPPanel->activeSelf());
  continueButton()->Press();
  WatchTheVideo();
  Seconds(6.0f);  // the "Loading ads" strip has stayed its five seconds and slid away
  EXPECT_FALSE(director->LevelUPPanel->activeSelf());
  EXPECT_EQ(shown(), beforeResults);
}

TEST_F(ContinueTest, BackBanksBothHalvesRaisesTheHighScoresSavesUploadsAndLeavesForTheLobby) {
  StartRun();
  store->username = "Tester";
  store->HighScore = 999;
  store->SeasonHighScore = 999;
  WaitForTheVideoToLoad();
  ResultsWithContinue(400.0f, 12);  // 88 experience: level 1 with 38 of 53, +100 coins
  const int coinsAfterFirstResults = store->GetCoin();
  continueButton()->Press();
  WatchTheVideo();
  director->GetCoin(5, nullptr);
  Seconds(1.0f);
  Lose(999.5f, director->CountCoin);  // counts as 1000
  Seconds(1.6f);
  ASSERT_TRUE(RunUntil([&] { return director->bannerManager->bannerView->IsVisible(); }));
  EXPECT_EQ(store->GetCoin(), coinsAfterFirstResults);  // nothing banked before Back
  ASSERT_TRUE(backButton().interactable());

  backButton().Press();
  EXPECT_EQ(store->GetCoin(), coinsAfterFirstResults + 17);
  EXPECT_EQ(store->HighScore, 1000);
  EXPECT_EQ(store->SeasonHighScore, 1000);
  EXPECT_EQ(LogCount("ハイスコア!!"), 1);
  EXPECT_FALSE(director->bannerManager->bannerView);
  EXPECT_TRUE(sdk().Banners().empty());
  EXPECT_TRUE(director->LoadingPanel->activeSelf());
  EXPECT_FALSE(backButton().interactable());
  backButton().Press();  // pressed again while the panel scales away: banked once
  director->Back();
  EXPECT_EQ(store->GetCoin(), coinsAfterFirstResults + 17);

  auto& backend = engine_->Service<data::BackendService>().Client();
  ASSERT_TRUE(RunUntil([&] { return engine_->currentSceneName() == "Lobby" && backend.Pending() == 0; }));
  EXPECT_NE(engine::Settings::GetString("_ranking_id_", ""), "");  // the season best went up
  EXPECT_TRUE(engine::Log::Contains("保存に成功"));

  // What was saved is what the next start reads.
  data::DataManeger& next = Start();
  EXPECT_EQ(next.GetCoin(), coinsAfterFirstResults + 17);
  EXPECT_EQ(next.GetLevel(), 1);
  EXPECT_EQ(next.GetXP(), 38);
  EXPECT_EQ(next.HighScore, 1000);
  EXPECT_EQ(next.SeasonHighScore, 1000);
}

TEST_F(ContinueTest, AScoreBelowTheBestSavesTheCoinsButNotTheScores) {
  StartRun();
  store->HighScore = 5000;
  store->SeasonHighScore = 5000;
  LoseAndShowResults(300.0f, 4, false);
  ASSERT_TRUE(RunUntil([&] { return backButton().interactable(); }));
  backButton().Press();
  EXPECT_EQ(LogCount("ハイスコア!!"), 0);
  EXPECT_EQ(LogCount("Saved ScoreData!"), 0);
  EXPECT_EQ(store->HighScore, 5000);
  ASSERT_TRUE(RunUntil([&] { return engine_->currentSceneName() == "Lobby"; }));
  EXPECT_EQ(engine::Settings::GetString("_ranking_id_", ""), "");
}

TEST_F(ContinueTest, TheRewardFlagSetOnAnotherThreadReachesGetRewardInTheNextFrameOnce) {
  StartRun();
  WaitForTheVideoToLoad();
  ResultsWithContinue(80.0f, 3);
  continueButton()->Press();  // the director is the one to reward from here on
  ASSERT_TRUE(RunUntil([&] { return sdk().videoCardShown(); }));
  ASSERT_TRUE(sdk().PressClose());
  ASSERT_TRUE(RunUntil([&] { return !sdk().videoCardShown(); }));
  Frames(2);
  ASSERT_EQ(LogCount("GetReward"), 0);

  std::thread sdkThread([flag = director->adManager->rewardflag] { flag->store(true); });
  sdkThread.join();
  EXPECT_EQ(LogCount("GetReward"), 0);
  Frames(1);
  EXPECT_EQ(LogCount("GetReward"), 1);
  EXPECT_FLOAT_EQ(director->Speed, 10.0f);
  EXPECT_FALSE(director->adManager->rewardflag->load());
  Frames(30);
  EXPECT_EQ(LogCount("GetReward"), 1);
}

struct MessageCase {
  const char* name;
  float secondAfter;  // seconds after the first message
};
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class MessageStripTest : public ResultsTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageStripTest, TheStripStaysFiveSecondsAfterTheLatestMessage) {
  StartRun();
  director->BottomMessage("first");
  Seconds(0.5f);
  EXPECT_TRUE(director->MessagePanel->activeSelf());
  EXPECT_FLOAT_EQ(rectOf(director->MessagePanel).anchoredPosition.y, -50.0f);
  Seconds(GetParam().secondAfter - 0.5f);
  director->BottomMessage("second");
  Seconds(4.8f);
  EXPECT_TRUE(director->MessagePanel->activeSelf());
  EXPECT_EQ(director->BottomText->text(), "second");
  EXPECT_FLOAT_EQ(rectOf(director->MessagePanel).anchoredPosition.y, -50.0f);
  Seconds(0.6f);
  EXPECT_FALSE(director->MessagePanel->activeSelf());
  EXPECT_FLOAT_EQ(rectOf(director->MessagePanel).anchoredPosition.y, 53.0f);
}

INSTANTIATE_TEST_SUITE_P(Timings, MessageStripTest,
                         ::testing::Values(MessageCase{"WhileTheFirstIsUp", 3.0f},
                                           MessageCase{"WhileTheFirstSlidesOut", 5.15f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace results_test
