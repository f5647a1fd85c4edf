// The lobby's ranking panel over both back ends: the fetch once per visit, the panel's contents, the
// markers of the top three, the rows of places 4 to 50, and the network-failure panel with a retry.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lobby_online_fixture.h"
#include "platform/backend/sqlite_store.h"

namespace test_support {
namespace {

template <class Backend>
class LobbyRanking : public LobbyOverBackend<Backend> {};
TYPED_TEST_SUITE(LobbyRanking, BothBackends, BackendNames);

// Below the top region: the records these tests add must not move the ranks other tests count there.
TYPED_TEST(LobbyRanking, ASecondOpeningShowsTheSameWithoutAskingTheBackEnd) {
  const int b = this->band_;
  this->Seed(b + 300, this->Name("a"));
  this->Seed(b + 200, this->Name("b"));
  lobby::LobbyManeger& lobby = this->OpenLobby(this->Name("me"), b + 120);
  const int above = this->CountAbove(b + 120);

  lobby.OpenRanking();
  EXPECT_TRUE(this->Dimmed()) << "the dimmer covers the wait";
  EXPECT_FALSE(this->Shown(lobby.RankingPanel));
  EXPECT_TRUE(engine::Log::Contains("コルーチン開始"));
  ASSERT_TRUE(this->UntilRankingAnswered());
  ASSERT_TRUE(this->Shown(lobby.RankingPanel));
  EXPECT_FALSE(this->Shown(lobby.NetworkFailedPanel));
  EXPECT_FALSE(this->Dimmed());
  EXPECT_TRUE(lobby.RoadFlag);

  // What the panel shows is what the store fetched.
  const auto [ok, rank, names, scores] = this->store->GetRankingData();
  ASSERT_TRUE(ok);
  EXPECT_GE(rank, above + 1) << "records only ever come, never go";
  EXPECT_EQ(lobby.userNameUI->text(), this->Name("me"));
  EXPECT_EQ(lobby.userScoreUI->text(), std::to_string(b + 120));
  EXPECT_EQ(lobby.userRankUI->text(), std::to_string(rank));
  EXPECT_TRUE(engine::Log::Contains("取得ランキング長さ;" + std::to_string(names.size())));
  ASSERT_GE(names.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k)
    EXPECT_EQ(this->TopThree()[k], names[k] + " " + std::to_string(scores[k]));
  const std::vector<std::string> rows = this->Rows();
  ASSERT_EQ(rows.size(), names.size() - 3);
  for (std::size_t k = 3; k < names.size(); ++k)
    EXPECT_EQ(rows[k - 3], std::to_string(k + 1) + " " + names[k] + " " + std::to_string(scores[k]));

  lobby.CloseRankingPanel();
  EXPECT_FALSE(this->Shown(lobby.RankingPanel));
  this->Settle();
  engine::Log::ClearCaptured();
  const auto& client = this->engine_->template Service<data::BackendService>().Client();
  lobby.OpenRanking();
  EXPECT_TRUE(this->Shown(lobby.RankingPanel)) << "shown again at once";
  EXPECT_FALSE(this->Dimmed());
  EXPECT_EQ(client.Pending(), 0) << "nothing asked of the back end";
  EXPECT_FALSE(engine::Log::Contains("コルーチン開始"));
  this->Frames(3);
  EXPECT_EQ(this->Rows(), rows);
  EXPECT_EQ(lobby.userRankUI->text(), std::to_string(rank));
}

TYPED_TEST(LobbyRanking, PressesWhileTheFetchIsOutFetchAndFillOnce) {
  lobby::LobbyManeger& lobby = this->OpenLobby(this->Name("me"), this->band_ + 10);
  for (int i = 0; i < 3; ++i) lobby.OpenRanking();
  ASSERT_TRUE(this->UntilRankingAnswered());
  this->Frames(2);
  const auto [ok, rank, names, scores] = this->store->GetRankingData();
  ASSERT_TRUE(ok);
  EXPECT_EQ(this->Rows().size(), names.size() > 3 ? names.size() - 3 : 0u);
  int routines = 0;
  for (const engine::LogLine& line : engine::Log::Captured()) routines += line.text == "コルーチン開始";
  EXPECT_EQ(routines, 1);
}

// ---- the panel's contents for a known table: the embedded back end, fresh for each test ----

class LobbyRankingTable : public LobbyOverBackend<Embedded> {
 protected:
  // `others` players with scores 10,000, 9,900, ... and the player with `seasonBest`; opens the panel.
  void OpenWith(int others, int seasonBest) {
    for (int i = 0; i < others; ++i) Seed(10'000 - 100 * i, "p" + std::to_string(i + 1));
    OpenLobby("me", seasonBest);
    lobby->OpenRanking();
    ASSERT_TRUE(UntilRankingAnswered());
    ASSERT_TRUE(Shown(lobby->RankingPanel));
  }
  // Positions (0 = place 4) of the rows whose own-row mark is shown.
  [[nodiscard]] std::vector<int> MarkedRows() const {
    std::vector<int> marked;
    const auto& children = lobby->Content->transform().children();
    for (std::size_t i = 0; i < children.size(); ++i)
      if (Shown(children[i]->gameObject().GetComponent<lobby::List_Me>()->OwnRowMark)) marked.push_back(static_cast<int>(i));
    return marked;
  }
};

TEST_F(LobbyRankingTable, ThreeEntriesFillThePlacesAndMakeNoRows) {
  OpenWith(2, 50);
  EXPECT_EQ(TopThree(), (std::vector<std::string>{"p1 10000", "p2 9900", "me 50"}));
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(lobby->userRankUI->text(), "3");
  EXPECT_EQ(Markers(), 3);
}

TEST_F(LobbyRankingTable, PlacesTheListDoesNotReachShowADash) {
  OpenWith(0, 70);
  EXPECT_EQ(TopThree(), (std::vector<std::string>{"me 70", "- -", "- -"}));
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(Markers(), 1);
}

TEST_F(LobbyRankingTable, FiftyEntriesMakeFortySevenRowsNumberedFourToFifty) {
  OpenWith(59, 6'450);  // 60 players: the top 50 come back, the player at 37
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 47u);
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i].substr(0, rows[i].find(' ')), std::to_string(i + 4)) << rows[i];
  EXPECT_EQ(rows.front(), "4 p4 9700");
  EXPECT_EQ(rows[33], "37 me 6450");
  EXPECT_EQ(rows.back(), "50 p49 5200");
  EXPECT_EQ(lobby->userRankUI->text(), "37");
  EXPECT_EQ(Markers(), 0);
  EXPECT_EQ(MarkedRows(), std::vector<int>{33}) << "the player's own row is marked, no other";
}

TEST_F(LobbyRankingTable, OnlyTheMarkerOfTheRankIsShown) {
  struct Case {
    int seasonBest;  // with three others at 10,000, 9,900 and 9,800
    int markers;
  };
  for (const Case& c : {Case{9'950, 2}, Case{9'850, 3}, Case{9'000, 0}, Case{20'000, 1}}) {
    SCOPED_TRACE(c.seasonBest);
    TearDown();
    SetUp();
    OpenWith(3, c.seasonBest);
    EXPECT_EQ(Markers(), c.markers);
  }
}

TEST_F(LobbyRankingTable, AFailedFetchShowsTheNetworkPanelAndTheNextOpeningTriesAgain) {
  Seed(500, "p1");
  // The database cannot be opened while a folder stands where its file belongs.
  const std::filesystem::path database = folder_ / platform::backend::SqliteStore::kFileName;
  OpenLobby("me", 100);  // its own lookup has opened the database; a fresh device has not
  StartAnotherDevice();
  std::filesystem::rename(database, folder_ / "aside.sqlite3");
  std::filesystem::create_directory(database);
  OpenLobby("me", 100);
  lobby->OpenRanking();
  ASSERT_TRUE(UntilRankingAnswered());
  EXPECT_TRUE(Shown(lobby->NetworkFailedPanel));
  EXPECT_FALSE(Shown(lobby->RankingPanel));
  EXPECT_FALSE(Dimmed());
  EXPECT_FALSE(lobby->RoadFlag);
  lobby->CloseNetworkFailedPanel();
  EXPECT_FALSE(Shown(lobby->NetworkFailedPanel));

  std::filesystem::remove(database);
  std::filesystem::rename(folder_ / "aside.sqlite3", database);
  lobby->OpenRanking();
  ASSERT_TRUE(UntilRankingAnswered());
  EXPECT_TRUE(Shown(lobby->RankingPanel));
  EXPECT_FALSE(Shown(lobby->NetworkFailedPanel));
  EXPECT_EQ(TopThree(), (std::vector<std::string>{"p1 500", "me 100", "- -"}));
  EXPECT_EQ(lobby->userRankUI->text(), "2");
}

}  // namespace
}  // namespace test_support
