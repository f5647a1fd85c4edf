// LobbyManeger: the ranking panel and the network-failure panel.
//
// The ranking is fetched at most once per visit: the first opening fetches (dimmer shown, the routine
// RankingData waiting for both answers of the profile store) and fills the panel; later openings only
// show it again. A failed fetch shows the network-failure panel and leaves the panel unfilled, so the
// next opening fetches again. Places the fetched list does not reach show a dash.

#include <algorithm>
#include <string>
#include <tuple>

#include "data/data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "lobby/list_me.h"
#include "lobby/lobby_labels.h"
#include "lobby/lobby_maneger.h"
#include "lobby/ranking_places.h"

namespace lobby {

using engine::Log;

void LobbyManeger::OpenRanking() {
  if (RoadFlag) {
    Show(RankingPanel, true);
    return;
  }
  // A second press while a fetch is out would start another and fill the list twice.
  if (rankingFetching_) return;
  if (!dataManeger) {
    Log::Error("LobbyManeger: no profile store; the ranking cannot be fetched");
    return;
  }
  Show(Dimed, true);
  auto [ok, name, score] = dataManeger->GetRanking();
  userName = std::move(name);
  userScore = score;
  if (ok) {
    rankingFetching_ = true;
    StartCoroutine(RankingData());
  } else {
    FaildNet();
  }
}

engine::Routine LobbyManeger::RankingData() {
  Log::Info("コルーチン開始");
  // The condition captures only `this` (the routine ends with its object); see WaitUntil.
  co_await engine::WaitUntil([this] { return !dataManeger || (dataManeger->WaitCountRank && dataManeger->WaitFindrank); });
  rankingFetching_ = false;
  if (!dataManeger) co_return;
  const auto fetched = dataManeger->GetRankingData();
  userRank = std::get<1>(fetched);
  rName = std::get<2>(fetched);
  rScore = std::get<3>(fetched);
  if (std::get<0>(fetched))
    OpenRankingPanel();
  else
    FaildNet();
}

void LobbyManeger::FaildNet() {
  Show(Dimed, false);
  Show(NetworkFailedPanel, true);
}

void LobbyManeger::OpenRankingPanel() {
  RoadFlag = true;
  Show(Dimed, false);
  Show(RankingPanel, true);
  WriteLabel(userNameUI, userName);
  WriteLabel(userScoreUI, std::to_string(userScore));
  WriteLabel(userRankUI, std::to_string(userRank));
  Show(RankN1UI, false);
  Show(RankN2UI, false);
  Show(RankN3UI, false);
  if (userRank == 1) Show(RankN1UI, true);
  if (userRank == 2) Show(RankN2UI, true);
  if (userRank == 3) Show(RankN3UI, true);
  Log::Info("取得ランキング長さ;" + std::to_string(rName.size()));

  const std::size_t places = std::min(rName.size(), rScore.size());
  const std::string empty(kEmptyPlace);
  for (std::size_t k = 0; k < 3; ++k) {
    if (k < rNameUI.size()) WriteLabel(rNameUI[k], k < places ? rName[k] : empty);
    if (k < rScoreUI.size()) WriteLabel(rScoreUI[k], k < places ? std::to_string(rScore[k]) : empty);
  }
  if (places <= 3) return;
  if (!Content || !List_Me) {
    Log::Error("LobbyManeger: the ranking list has no Content or no List_Me template; places 4 and below are not shown");
    return;
  }
  const int own = OwnPosition(rName, rScore, userName, userScore);
  for (std::size_t k = 3; k < places; ++k) {
    engine::GameObject& row = engine::Instantiate(List_Me, Content.get());
    if (auto* view = row.GetComponent<lobby::List_Me>()) {
      view->InitDatas(static_cast<int>(k) + 1, rName[k], rScore[k]);
      view->MarkOwnRow(static_cast<int>(k) == own);
    }
  }
}

void LobbyManeger::CloseRankingPanel() { Show(RankingPanel, false); }

void LobbyManeger::CloseNetworkFailedPanel() { Show(NetworkFailedPanel, false); }

}  // namespace lobby
