// The bot's hand in the lobby: it waits for the rank, looks at the ranking once, watches one energy
// video when energy is below its maximum, presses Go, and the departure plays to its end before the
// run comes in.

#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "lobby_fixture.h"

namespace lobby_test {
namespace {

TEST_F(LobbyTest, TheBotWatchesAnEnergyVideoThenGoesAndTheDepartureRunsToItsEnd) {
  data::DataManeger& s = Open(/*autoplay=*/true);
  ASSERT_TRUE(RunUntil([&] { return lobby->isStarted; }));
  EXPECT_EQ(s.GetEnergy(), 3) << "3, one more from the video, one spent on Go";
  EXPECT_TRUE(engine::Log::Contains("LoadRewardAd"));
  EXPECT_FALSE(Shown(lobby->EnergyWindow)) << "closed before Go";
  int frames = 0;
  ASSERT_TRUE(RunUntil([&] { return InTheGame(); }, &frames));
  EXPECT_GE(frames / 60.0f, 6.6f) << "the whole departure first";
}

TEST_F(LobbyTest, AtFullEnergyTheBotGoesWithoutAVideo) {
  data::DataManeger& s = Open(/*autoplay=*/true);
  s.EnergyMax();
  ASSERT_TRUE(RunUntil([&] { return lobby->isStarted; }));
  EXPECT_EQ(s.GetEnergy(), 4);
  EXPECT_FALSE(engine::Log::Contains("LoadRewardAd"));
}

TEST_F(LobbyTest, TheBotLooksAtTheRankingOnceAndClosesItBeforeGo) {
  Open(/*autoplay=*/true);
  int fetches = 0, shownFrames = 0;
  bool wasShown = false, rankingShown = false;
  ASSERT_TRUE(RunUntil([&] {
    rankingShown = rankingShown || Shown(lobby->RankingPanel);
    const bool shown = Shown(lobby->RankingPanel) || Shown(lobby->NetworkFailedPanel);
    if (shown) ++shownFrames;
    if (shown && !wasShown) ++fetches;
    wasShown = shown;
    return lobby->isStarted;
  }));
  EXPECT_EQ(fetches, 1) << "opened once in the visit";
  EXPECT_GT(shownFrames, 10) << "looked at, not only opened";
  EXPECT_TRUE(rankingShown) << "the fetch from this device's own database succeeds";
  EXPECT_FALSE(wasShown) << "closed before Go";
  EXPECT_TRUE(lobby->RoadFlag);
}

}  // namespace
}  // namespace lobby_test
