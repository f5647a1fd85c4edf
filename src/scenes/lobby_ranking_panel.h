#pragma once
// The lobby's ranking panel and network-failure panel, and the row template of the ranking list
// (List_Me), built hidden under a parent (the lobby's window layer); BuildRankingWindows
// (lobby_ranking_windows.cpp) wires the parts into the LobbyManeger.
//
// Ranking panel: a card with the title and a close control; the player's card (rank in a medal whose
// colour is RankN1UI, RankN2UI or RankN3UI, name, season best); places 1 to 3 in fixed rows; a
// scrolling list whose Content receives the List_Me rows of places 4 and below.

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace scenes {

struct RankingPanelParts {
  engine::Ref<engine::GameObject> RankingPanel;
  engine::Ref<engine::ui::Text> userNameUI, userScoreUI, userRankUI;
  engine::Ref<engine::GameObject> RankN1UI, RankN2UI, RankN3UI;
  std::array<engine::Ref<engine::ui::Text>, 3> rNameUI, rScoreUI;
  engine::Ref<engine::GameObject> Content;  // rows go here, one under the other
  engine::Ref<engine::ui::ScrollRect> list;
  engine::Prefab List_Me;
  engine::Ref<engine::ui::Button> close;
};

struct NetworkFailedParts {
  engine::Ref<engine::GameObject> NetworkFailedPanel;
  engine::Ref<engine::ui::Button> close, ok;  // both close it
};

// Height of one List_Me row in the list, canvas units.
inline constexpr float kRankingRowHeight = 112.0f;

[[nodiscard]] RankingPanelParts BuildRankingPanel(engine::GameObject& canvas);
[[nodiscard]] NetworkFailedParts BuildNetworkFailedPanel(engine::GameObject& canvas);
// The List_Me row: a raised strip with the place, the name and the score, and a highlight behind them.
[[nodiscard]] engine::Prefab RankingRowTemplate();

}  // namespace scenes
