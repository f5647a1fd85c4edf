/*
 * Sends the player's season score to an online ranking and reads ranks and top rows back. Upload
 * keeps one save in flight; Uploaded stores a new record's id in the settings, so later uploads
 * update that record. GetRanking starts an upload, a count and a row fetch, whose answers fill the
 * fields GetRankingData hands out. GetRank is a separate lookup that messages a scene object.
 * Season and fetch counters expose outdated answers.
 */
#include <memory>

#include "data/backend_service.h"
#include "data/data_manager.h"
#include "data/display_name.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace data {
namespace {

using platform::backend::BackendError;
using platform::backend::BackendObject;
using platform::backend::BackendQuery;

constexpr const char* kRankingClass = "WorldRanking";
constexpr const char* kScoreKey = "Score";
constexpr const char* kNameKey = "Name";

// Strictly higher scores only, so equal scores share a rank: with two above the player, the count
// of 2 becomes rank 3.
BackendQuery HigherScores(int score) {
  return BackendQuery::Of(kRankingClass).WhereGreaterThan(kScoreKey, score);
}

}  // namespace

void DataManeger::RankIn() {
  Upload(true);
}

void DataManeger::Upload(bool fromRankIn) {
  // One save at a time: a second one sent before the first had stored its id would create a second
  // record. Requests made meanwhile fold into one repeat, which keeps the RankIn flag if any of
  // them had it.
  if (uploading_) {
    uploadAgain_ = true;
    uploadAgainLogs_ = uploadAgainLogs_ || fromRankIn;
    return;
  }
  uploading_ = true;
  const std::string storedId = engine::Settings::GetString(rankingidKey, "");
  auto record = std::make_shared<BackendObject>(kRankingClass);
  record->Set(kScoreKey, SeasonHighScore);
  record->Set(kNameKey, username);
  if (storedId.empty()) {
    if (fromRankIn) engine::Log::Error("FunctionRankIn:" + record->ToString());
  } else {
    record->SetObjectId(storedId);
  }
  // The callback holds the record to read its new id, and the season as it was at sending, since
  // NextSeason may run before the answer.
  Backend().Save(record, [self = engine::Ref<DataManeger>(this), record, storedId,
                          season = season_](const std::optional<BackendError>& error) {
    if (DataManeger* store = self.get())
      Guarded("Ranking upload", [&] { store->Uploaded(error, *record, storedId, season); });
  });
}

void DataManeger::Uploaded(const std::optional<BackendError>& error, const BackendObject& record,
                           const std::string& storedId, int season) {
  uploading_ = false;
  if (error) {
    engine::Log::Warning("保存に失敗: " + error->message);
  } else if (storedId.empty()) {
    engine::Log::Info("保存に成功");
    if (season == season_) {
      rankingid = record.ObjectId();
      engine::Settings::SetString(rankingidKey, rankingid);
    } else {
      // NextSeason came while this record was being made: it belongs to the season that ended.
      engine::Log::Info("The record was made for the season that has ended; the new season makes its own");
    }
    engine::Log::Info("id:" + record.ObjectId());
  } else {
    engine::Log::Info("保存に成功");
    rankingid = storedId;
    engine::Log::Info("id:" + storedId);
  }
  // The repeat runs after a failure too, and Upload reads score, name and id afresh, so it sends
  // the latest values.
  if (uploadAgain_) {
    const bool logs = uploadAgainLogs_;
    uploadAgain_ = false;
    uploadAgainLogs_ = false;
    Upload(logs);
  }
}

std::tuple<bool, std::string, int> DataManeger::GetRanking() {
  RankDataReSet();
  Upload(false);
  const int fetch = rankingFetch_;
  const engine::Ref<DataManeger> self(this);

  Backend().Count(HigherScores(SeasonHighScore),
                  [self, fetch](int count, const std::optional<BackendError>& error) {
                    DataManeger* store = self.get();
                    if (!store || store->rankingFetch_ != fetch) return;
                    Guarded("Ranking count", [&] {
                      if (error) {
                        engine::Log::Warning("The rank could not be counted: " + error->message);
                        store->Rank_Success = false;
                      } else {
                        store->Rank_PlayerRank = count + 1;
                        engine::Log::Info("順位取得成功;" + std::to_string(store->Rank_PlayerRank));
                      }
                      // Set on failure too, so a waiting caller learns that the answer is in;
                      // Rank_Success tells which way it went.
                      store->WaitCountRank = true;
                    });
                  });

  Backend().Find(
      BackendQuery::Of(kRankingClass).OrderByDescending(kScoreKey).Limit(取得ランキングの長さ),
      [self, fetch](const std::vector<BackendObject>& rows, const std::optional<BackendError>& error) {
        DataManeger* store = self.get();
        if (!store || store->rankingFetch_ != fetch) return;
        Guarded("Ranking rows", [&] {
          if (error) {
            engine::Log::Warning("The ranking could not be fetched: " + error->message);
            store->Rank_Success = false;
          } else {
            engine::Log::Info("ランキング取得成功");
            for (const BackendObject& row : rows) {
              // Both lists grow together, so one index gives a row's score and name; a row without
              // a score counts as 0.
              store->Rank_rScore.push_back(row.GetInt(kScoreKey).value_or(0));
              store->Rank_rName.push_back(CleanName(row.GetString(kNameKey).value_or("")));
            }
          }
          store->WaitFindrank = true;
        });
      });

  engine::Log::Info("初めのリターン");
  return {true, username, SeasonHighScore};
}

std::tuple<bool, int, std::vector<std::string>, std::vector<int>> DataManeger::GetRankingData() const {
  // Rank_Success starts out true, so it means something only once WaitCountRank and WaitFindrank
  // are both set; before that the lists may be empty and the rank left from an earlier fetch.
  if (Rank_Success) return {true, Rank_PlayerRank, Rank_rName, Rank_rScore};
  return {false, 0, {}, {}};
}

void DataManeger::RankDataReSet() {
  ++rankingFetch_;
  Rank_Success = true;
  Rank_rName = {};
  Rank_rScore = {};
  WaitCountRank = false;
  WaitFindrank = false;
}

void DataManeger::GetRank(engine::GameObject* l) {
  if (!l) {
    engine::Log::Error("GetRank needs the scene object that receives ReturnRank; nothing is looked up");
    return;
  }
  StartCoroutine(GetRankI(engine::Ref<engine::GameObject>(l)));
}

engine::Routine DataManeger::GetRankI(engine::Ref<engine::GameObject> l) {
  // 0 means waiting, 1 failed, 2 answered. It is reset before the request, so an answer that comes
  // at once is not wiped out.
  isOnline = 0;
  Backend().Count(HigherScores(SeasonHighScore), [self = engine::Ref<DataManeger>(this)](
                                                     int count, const std::optional<BackendError>& error) {
    DataManeger* store = self.get();
    if (!store) return;
    Guarded("Rank lookup", [&] {
      if (error) {
        engine::Log::Warning("The rank could not be looked up: " + error->message);
        store->King_Rank = 0;
        store->isOnline = 1;
      } else {
        store->King_Rank = count + 1;
        store->isOnline = 2;
        engine::Log::Info("順位取得成功;" + std::to_string(store->King_Rank));
      }
    });
  });
  co_await engine::WaitUntil([this] { return isOnline != 0; });
  // After a failure the rank is 0: isKing turns false and the object still gets its ReturnRank.
  isKing = King_Rank == 1;
  if (!l) {
    engine::Log::Warning("The rank " + std::to_string(King_Rank) +
                         " has nobody to go to: the asking object is gone");
    co_return;
  }
  l->SendMessage("ReturnRank", King_Rank);
}

void DataManeger::NextSeason() {
  // With no stored id the next upload makes a new record; the raised season number keeps an upload
  // still under way from storing the ended season's id.
  engine::Settings::SetString(rankingidKey, "");
  SeasonHighScore = 0;
  ++season_;
  SaveScoreData();
}

}  // namespace data
