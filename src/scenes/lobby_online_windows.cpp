/*
 * Builds four windows one after the other under one canvas: ranking, network failure, feedback and
 * present code. Each builder returns its parts, the lobby's fields take them, and then the buttons
 * are bound to the lobby's operations. The feedback and present-code windows are afterwards set to
 * the closing scale, while the first two keep the scale they were built with.
 */
#include "scenes/lobby_online_windows.h"

#include <glm/glm.hpp>

#include "engine/ui/ui_builders.h"
#include "lobby/lobby_maneger.h"
#include "platform/backend/record_rules.h"
#include "scenes/lobby_feedback_windows.h"
#include "scenes/lobby_ranking_panel.h"
#include "widgets/window_tweens.h"

namespace scenes {
namespace {

// Binds a button to one of the lobby's operations; nothing once the lobby is gone.
void Bind(const engine::Ref<engine::ui::Button>& button, lobby::LobbyManeger& lobby,
          void (lobby::LobbyManeger::*operation)()) {
  // An empty reference is skipped, so a window without that button simply gets no listener.
  if (!button) return;
  // The listener keeps a Ref, not the lobby's address, and asks it again at each click.
  engine::Ref<lobby::LobbyManeger> self(lobby);
  button->onClick.AddListener(lobby, [self, operation] {
    if (lobby::LobbyManeger* l = self.get()) (l->*operation)();
  });
}

void StartClosed(engine::GameObject& window) {
  window.transform().SetLocalScale(glm::vec3(widgets::kWindowClosedScale, widgets::kWindowClosedScale, 0.0f));
}

}  // namespace

void BuildLobbyOnlineWindows(engine::GameObject& canvas, lobby::LobbyManeger& lobby) {
  using L = lobby::LobbyManeger;

  RankingPanelParts ranking = BuildRankingPanel(canvas);
  lobby.RankingPanel = ranking.RankingPanel;
  lobby.userNameUI = ranking.userNameUI;
  lobby.userScoreUI = ranking.userScoreUI;
  lobby.userRankUI = ranking.userRankUI;
  lobby.RankN1UI = ranking.RankN1UI;
  lobby.RankN2UI = ranking.RankN2UI;
  lobby.RankN3UI = ranking.RankN3UI;
  // assign replaces what the lists held, so they end with exactly three entries, index 0 for place
  // 1.
  lobby.rNameUI.assign(ranking.rNameUI.begin(), ranking.rNameUI.end());
  lobby.rScoreUI.assign(ranking.rScoreUI.begin(), ranking.rScoreUI.end());
  lobby.Content = ranking.Content;
  lobby.List_Me = ranking.List_Me;
  Bind(ranking.close, lobby, &L::CloseRankingPanel);

  NetworkFailedParts failed = BuildNetworkFailedPanel(canvas);
  lobby.NetworkFailedPanel = failed.NetworkFailedPanel;
  Bind(failed.close, lobby, &L::CloseNetworkFailedPanel);
  Bind(failed.ok, lobby, &L::CloseNetworkFailedPanel);

  FeedbackWindowParts feedback =
      BuildFeedbackWindow(canvas, static_cast<int>(platform::backend::kMaxFeedbackLength));
  lobby.FeedBackPanel = feedback.FeedBackPanel;
  lobby.SendButton = feedback.SendButton;
  // The lobby takes the text component inside the field, not the field itself; the builder must
  // have filled FeedBackText, which is dereferenced here.
  lobby.FeedBackText = feedback.FeedBackText->textComponent;
  Bind(feedback.SendButton, lobby, &L::SendFeedBack);
  Bind(feedback.close, lobby, &L::CloseFeedBackWin);
  StartClosed(*feedback.FeedBackPanel);

  PresentWindowParts present = BuildPresentWindow(canvas);
  lobby.PresentPanel = present.PresentPanel;
  lobby.PresentCodeText = present.PresentCodeText->textComponent;
  Bind(present.redeem, lobby, &L::PresentDone);
  Bind(present.close, lobby, &L::ClosePresntPanel);
  StartClosed(*present.PresentPanel);
}

}  // namespace scenes
