// The online ranking as the lobby, the ranking panel and the results screen use it, against both back
// ends: the store's uploads, counts and top rows, the lobby-start rank lookup, and seasons.

#include <gtest/gtest.h>

#include <algorithm>

#include "data/save_records.h"
#include "ranking_fixture.h"

namespace test_support {
namespace {

template <class Backend>
class Ranking : public RankingSuite<Backend> {
 protected:
  // A ranking fetch run to its end, as the ranking panel waits for it.
  void Fetch(data::DataManeger& store) {
    const auto [started, name, score] = store.GetRanking();
    EXPECT_TRUE(started);
    EXPECT_EQ(name, store.username);
    EXPECT_EQ(score, store.SeasonHighScore);
    EXPECT_FALSE(store.WaitCountRank || store.WaitFindrank) << "an answer arrived inside the call";
    ASSERT_TRUE(this->RunUntil([&] { return store.WaitCountRank && store.WaitFindrank; }));
    this->Settle();
  }
  // The lobby-start lookup: the rank sent to the lobby.
  int LookUpRank(data::DataManeger& store) {
    FakeLobby& lobby = this->MakeLobby();
    store.GetRank(&lobby.gameObject());
    EXPECT_TRUE(lobby.ranks.empty());
    EXPECT_EQ(store.onlineState(), 0);
    EXPECT_TRUE(this->RunUntil([&] { return !lobby.ranks.empty(); }));
    EXPECT_EQ(lobby.ranks.size(), 1u);
    return lobby.ranks.empty() ? -1 : lobby.ranks.front();
  }
  data::DataManeger& Player(const std::string& suffix, int seasonBest) {
    data::DataManeger& store = this->Start();
    store.username = this->Name(suffix);
    store.SeasonHighScore = seasonBest;
    return store;
  }
};
TYPED_TEST_SUITE(Ranking, BothBackends, BackendNames);

TYPED_TEST(Ranking, RankIsOnePlusTheHigherScoresAndTheTopRowsComeBestFirst) {
  this->UseEmptyBand(true);
  const int b = this->band_;
  this->Seed(b + 300, this->Name("a"));
  this->Seed(b + 200, this->Name("b"));
  this->Seed(b + 50, this->Name("d"));
  data::DataManeger& store = this->Player("me", b + 120);
  // The rows must reach down past every other test's records into this band.
  store.取得ランキングの長さ = BackendQuery::kMaxLimit;
  store.RankIn();
  this->Settle();

  // Other tests may add records above the band meanwhile: count again until the count holds still.
  int above = -1;
  for (int attempt = 0; attempt < 10 && above < 0; ++attempt) {
    const int before = this->CountAbove(b + 999);
    this->Fetch(store);
    if (this->CountAbove(b + 999) == before) above = before;
  }
  ASSERT_GE(above, 0) << "the records above the band kept changing";
  ASSERT_LE(above + 4, store.取得ランキングの長さ)
      << "too many records above the band for the rows to reach it: restart the server";

  const auto [ok, rank, names, scores] = store.GetRankingData();
  ASSERT_TRUE(ok);
  EXPECT_EQ(rank, above + 3);
  EXPECT_TRUE(engine::Log::Contains("順位取得成功;" + std::to_string(above + 3)));
  EXPECT_TRUE(engine::Log::Contains("ランキング取得成功"));
  EXPECT_TRUE(engine::Log::Contains("初めのリターン"));
  ASSERT_EQ(names.size(), scores.size());
  EXPECT_TRUE(std::is_sorted(scores.rbegin(), scores.rend()));
  std::vector<std::pair<std::string, int>> ours;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].rfind(this->tag_, 0) == 0) ours.emplace_back(names[i], scores[i]);
  const std::vector<std::pair<std::string, int>> expected = {{this->Name("a"), b + 300},
                                                             {this->Name("b"), b + 200},
                                                             {this->Name("me"), b + 120},
                                                             {this->Name("d"), b + 50}};
  EXPECT_EQ(ours, expected);

  EXPECT_EQ(this->LookUpRank(store), above + 3);
  EXPECT_FALSE(store.isKing);
  EXPECT_EQ(store.King_Rank, above + 3);
  EXPECT_EQ(store.onlineState(), 2);
}

TYPED_TEST(Ranking, ANewPlayerWithNobodyAboveIsRankOneAndKing) {
  data::DataManeger& store = this->Player("new", TypeParam::kUnbeatable);
  ASSERT_TRUE(this->StoredRankingId().empty());
  EXPECT_EQ(this->LookUpRank(store), 1);
  EXPECT_TRUE(store.isKing);
  EXPECT_EQ(store.King_Rank, 1);
  EXPECT_TRUE(engine::Log::Contains("順位取得成功;1"));
  EXPECT_TRUE(this->StoredRankingId().empty()) << "a lookup uploads nothing";
}

TYPED_TEST(Ranking, ATieAtTheTopMakesBothPlayersKing) {
  const int top = static_cast<int>(platform::backend::kMaxScore);
  data::DataManeger& first = this->Player("one", top);
  first.RankIn();
  this->Settle();
  ASSERT_FALSE(this->StoredRankingId().empty());

  data::DataManeger& second = this->StartAnotherDevice();
  second.username = this->Name("two");
  second.SeasonHighScore = top;
  second.RankIn();
  this->Settle();
  EXPECT_EQ(this->LookUpRank(second), 1);
  EXPECT_TRUE(second.isKing);

  data::DataManeger& firstAgain = this->Player("one", top);
  EXPECT_EQ(this->LookUpRank(firstAgain), 1);
  EXPECT_TRUE(firstAgain.isKing);

  int ours = 0;
  for (const BackendObject& row : this->RecordsAbove(top - 1)) ours += this->Ours(row);
  EXPECT_EQ(ours, 2);
}

TYPED_TEST(Ranking, TheTopRowsNeverHoldMoreThanFiftyEvenWhenFetchesOverlap) {
  // Fifty-five records at the foot of the test region, below every other test's band: there are more
  // than fifty then, whatever else the server holds.
  const int low = 1'000'000;
  for (int i = 0; i < 55; ++i) this->Seed(low + i, this->Name("s" + std::to_string(i)));
  data::DataManeger& store = this->Player("me", low);
  // The panel opened twice in a row: the answers of the first fetch must not pile onto the second's.
  (void)store.GetRanking();
  this->Fetch(store);
  const auto [ok, rank, names, scores] = store.GetRankingData();
  ASSERT_TRUE(ok);
  EXPECT_EQ(names.size(), 50u);
  EXPECT_EQ(scores.size(), 50u);
  EXPECT_TRUE(std::is_sorted(scores.rbegin(), scores.rend()));
  EXPECT_GE(rank, 55);
}

TYPED_TEST(Ranking, TheFirstUploadCreatesTheNextUpdatesAndANewSeasonMakesASecondRecord) {
  const int b = this->band_;
  data::DataManeger& store = this->Player("me", b + 120);
  store.HighScore = b + 130;
  store.SaveScoreData();
  store.RankIn();
  EXPECT_TRUE(engine::Log::Contains("FunctionRankIn:WorldRanking{objectId: \"\", Name: \"" +
                                    this->Name("me") + "\", Score: " + std::to_string(b + 120) + "}"));
  this->Settle();
  const std::string id = this->StoredRankingId();
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(store.rankingid, id);
  EXPECT_TRUE(engine::Log::Contains("保存に成功"));
  EXPECT_TRUE(engine::Log::Contains("id:" + id));
  ASSERT_EQ(this->OwnRecords().size(), 1u);

  // The next launch of the same device updates its record: the id and the right to write it stay.
  data::DataManeger& again = this->Player("me", b + 130);
  engine::Log::ClearCaptured();
  again.RankIn();
  this->Settle();
  EXPECT_FALSE(engine::Log::Contains("FunctionRankIn:"));
  EXPECT_FALSE(engine::Log::Contains("保存に失敗"));
  auto own = this->OwnRecords();
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].ObjectId(), id);
  EXPECT_EQ(own[0].GetInt("Score"), b + 130);
  EXPECT_EQ(again.rankingid, id);

  again.NextSeason();
  EXPECT_EQ(again.SeasonHighScore, 0);
  EXPECT_TRUE(this->StoredRankingId().empty());
  data::DataManeger& nextSeason = this->Start();  // the score file holds the new season
  EXPECT_EQ(nextSeason.SeasonHighScore, 0);
  EXPECT_EQ(nextSeason.HighScore, b + 130);
  nextSeason.username = this->Name("me");
  nextSeason.SeasonHighScore = b + 40;
  nextSeason.RankIn();
  this->Settle();
  const std::string secondId = this->StoredRankingId();
  EXPECT_FALSE(secondId.empty());
  own = this->OwnRecords();
  if constexpr (TypeParam::kOneRecordPerPlayerAndSeason) {
    // The server's season has not changed: the device finds its one record again and carries on.
    EXPECT_EQ(secondId, id);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].GetInt("Score"), b + 40);
  } else {
    EXPECT_NE(secondId, id);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].GetInt("Score"), b + 130) << "the old season's record stays as it was";
    EXPECT_EQ(own[1].ObjectId(), secondId);
  }
}

// A kill between the create and the stored id (seen: one player with three records). Before, every
// such start made one more record.
TYPED_TEST(Ranking, ADeviceThatLostItsRecordIdFindsItsRecordAgain) {
  if constexpr (!TypeParam::kOneRecordPerPlayerAndSeason) GTEST_SKIP() << "the embedded back end keeps every record";
  const int b = this->band_;
  data::DataManeger& store = this->Player("me", b + 120);
  store.RankIn();
  this->Settle();
  const std::string id = this->StoredRankingId();
  ASSERT_FALSE(id.empty());
  engine::Settings::SetString("_ranking_id_", "");  // the id never reached the settings file

  data::DataManeger& again = this->Start();
  again.username = this->Name("me");
  again.SeasonHighScore = b + 150;
  again.RankIn();
  this->Settle();
  EXPECT_EQ(this->StoredRankingId(), id);
  EXPECT_EQ(again.rankingid, id);
  const auto own = this->OwnRecords();
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].GetInt("Score"), b + 150);
}

TYPED_TEST(Ranking, UploadsAskedForWhileTheFirstIsOnItsWayMakeOneRecord) {
  const int b = this->band_;
  data::DataManeger& store = this->Player("me", b + 100);
  store.RankIn();
  store.SeasonHighScore = b + 150;
  (void)store.GetRanking();  // the panel opened before the results screen's upload came back
  store.RankIn();
  this->Settle();
  const auto own = this->OwnRecords();
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].GetInt("Score"), b + 150);
  EXPECT_EQ(own[0].ObjectId(), this->StoredRankingId());
}

TYPED_TEST(Ranking, ANewSeasonWhileTheFirstUploadIsOnItsWayLeavesTheOldRecordAlone) {
  const int b = this->band_;
  data::DataManeger& store = this->Player("me", b + 120);
  store.RankIn();
  store.NextSeason();
  store.SeasonHighScore = b + 40;
  store.RankIn();
  this->Settle();
  const auto own = this->OwnRecords();
  if constexpr (TypeParam::kOneRecordPerPlayerAndSeason) {
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].GetInt("Score"), b + 40);
    EXPECT_EQ(this->StoredRankingId(), own[0].ObjectId());
    return;
  }
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0].GetInt("Score"), b + 120);
  EXPECT_EQ(own[1].GetInt("Score"), b + 40);
  EXPECT_EQ(this->StoredRankingId(), own[1].ObjectId());
}

TYPED_TEST(Ranking, AStoredIdOfSomeoneElsesRecordCannotOverwriteIt) {
  const int b = this->band_;
  data::DataManeger& owner = this->Player("owner", b + 500);
  owner.RankIn();
  this->Settle();
  const std::string theirs = this->StoredRankingId();
  ASSERT_FALSE(theirs.empty());

  data::DataManeger& other = this->StartAnotherDevice();
  engine::Settings::SetString("_ranking_id_", theirs);
  other.username = this->Name("intruder");
  other.SeasonHighScore = b + 999;
  engine::Log::ClearCaptured();
  other.RankIn();
  this->Settle();
  EXPECT_TRUE(engine::Log::Contains("保存に失敗: "));
  EXPECT_FALSE(engine::Log::Contains("保存に成功"));
  EXPECT_TRUE(other.rankingid.empty());
  const auto own = this->OwnRecords();
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].ObjectId(), theirs);
  EXPECT_EQ(own[0].GetInt("Score"), b + 500);
  EXPECT_EQ(own[0].GetString("Name"), this->Name("owner"));
}

// regolith-rush --backend URL as far as the profile store goes: the shipped configuration with only
// backend.url set, the shipped catalogue, the store made the way start-up makes it; a run's new season
// best uploaded as the results screen does, and the lobby's rank lookup finding it.
TYPED_TEST(Ranking, AGameStartedWithThisBackendRanksARunsScore) {
  engine::Config::Load(engine::Paths::AssetsFolder() + "/config.json");
  if (this->settings_.appId != platform::backend::kDefaultAppId ||
      this->settings_.clientKey != platform::backend::kDefaultClientKey)
    GTEST_SKIP() << "the server does not use the shipped application id and client key";
  engine::Config::Override("backend.url", this->settings_.backend);
  this->engine_.reset();
  this->engine_ = std::make_unique<engine::Engine>();
  data::DataManeger& store = data::CreateProfileStore(*this->engine_, data::StartupCatalogue());
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
  store.username = this->Name("run");
  store.HighScore = store.SeasonHighScore = this->band_ + 777;
  store.SaveScoreData();
  store.RankIn();
  this->Settle();
  EXPECT_FALSE(engine::Log::Contains("保存に失敗"));
  ASSERT_EQ(this->OwnRecords().size(), 1u);
  // Other tests only ever add records, so the rank lies between the counts before and after.
  const int before = this->CountAbove(this->band_ + 777);
  const int rank = this->LookUpRank(store);
  const int after = this->CountAbove(this->band_ + 777);
  EXPECT_GE(rank, before + 1);
  EXPECT_LE(rank, after + 1);
}

TYPED_TEST(Ranking, TheDevicesIdentityIsStoredPerBackEndAndNeverLogged) {
  data::DataManeger& store = this->Player("me", this->band_ + 1);
  store.RankIn();
  this->Settle();
  const std::string stored =
      engine::Settings::GetString(data::BackendService::IdentityKey(this->settings_.backend), "");
  const auto identity = nlohmann::json::parse(stored, nullptr, false);
  ASSERT_TRUE(identity.is_object()) << "no identity stored";
  const std::string anonymousId = identity.value("anonymousId", "");
  EXPECT_EQ(anonymousId.size(), 36u);
  std::vector<std::string> secrets = {anonymousId};
  if (this->settings_.backend != "embedded") {
    secrets.push_back(identity.value("sessionToken", ""));
    EXPECT_FALSE(secrets.back().empty());
  }
  for (const engine::LogLine& line : engine::Log::Captured())
    for (const std::string& secret : secrets)
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

}  // namespace
}  // namespace test_support
