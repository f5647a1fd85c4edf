// The lobby's ranking panel and network-failure panel (lobby_ranking_panel.h), built among the lobby's
// windows and wired into the LobbyManeger's ranking fields and close operations.

#include "lobby/lobby_maneger.h"
#include "scenes/lobby_ranking_panel.h"
#include "scenes/lobby_scene_parts.h"
#include "scenes/lobby_ui.h"

namespace scenes {

void BuildRankingWindows(LobbyScreen& screen) {
  using L = lobby::LobbyManeger;
  lobby::LobbyManeger& lobby = *screen.lobby;
  RankingPanelParts ranking = BuildRankingPanel(*screen.windows);
  lobby.RankingPanel = ranking.RankingPanel;
  lobby.userNameUI = ranking.userNameUI;
  lobby.userScoreUI = ranking.userScoreUI;
  lobby.userRankUI = ranking.userRankUI;
  lobby.RankN1UI = ranking.RankN1UI;
  lobby.RankN2UI = ranking.RankN2UI;
  lobby.RankN3UI = ranking.RankN3UI;
  lobby.rNameUI.assign(ranking.rNameUI.begin(), ranking.rNameUI.end());
  lobby.rScoreUI.assign(ranking.rScoreUI.begin(), ranking.rScoreUI.end());
  lobby.Content = ranking.Content;
  lobby.List_Me = ranking.List_Me;
  Bind(*ranking.close, lobby, &L::CloseRankingPanel);

  NetworkFailedParts failed = BuildNetworkFailedPanel(*screen.windows);
  lobby.NetworkFailedPanel = failed.NetworkFailedPanel;
  Bind(*failed.close, lobby, &L::CloseNetworkFailedPanel);
  Bind(*failed.ok, lobby, &L::CloseNetworkFailedPanel);
}

}  // namespace scenes
