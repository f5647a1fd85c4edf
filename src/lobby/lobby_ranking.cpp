// LobbyManeger: the ranking panel and the network-failure panel. The ranking button is bound to
// OpenRanking; until the panel is built here it opens nothing.

#include "lobby/lobby_maneger.h"

namespace lobby {

void LobbyManeger::OpenRanking() {}

engine::Routine LobbyManeger::RankingData() { co_return; }

void LobbyManeger::FaildNet() {
  Show(Dimed, false);
  Show(NetworkFailedPanel, true);
}

void LobbyManeger::OpenRankingPanel() {}

}  // namespace lobby
