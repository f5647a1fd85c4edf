// LobbyManeger: the feedback window.
//
// Sending costs 2 gems, taken by the profile store only once the text has arrived; the Send button is
// usable only when the window opened with more than 1 gem. The field takes at most what the back end
// accepts (scene wiring), a text of only white space is not sent, and a press of Send while a send is
// out does nothing, so two quick presses send once. While the send is out the dimmer stays shown; the
// store's answer hides it (HideDimed) and says "Succeeded in sending" or shows the network failure.

#include "data/data_manager.h"
#include "lobby/feedback_text.h"
#include "lobby/lobby_maneger.h"
#include "engine/ui/window.h"
#include "widgets/window_tweens.h"

namespace lobby {
namespace {
constexpr int kFeedbackPrice = 2;  // gems; the store takes them
}  // namespace

void LobbyManeger::OpenFeedbackWin() {
  if (!FeedBackPanel) return;
  Show(FeedBackPanel, true);
  const bool affordable = dataManeger && dataManeger->GetGem() >= kFeedbackPrice;
  if (SendButton) SendButton->SetInteractable(affordable);
  if (!affordable) BottomMessage("Not enough gems!");
  engine::ui::OpenWindow(*FeedBackPanel, widgets::kOpenWindow, Dimed.get());
}

void LobbyManeger::CloseFeedBackWin() {
  Show(Dimed, false);
  if (FeedBackPanel) engine::ui::CloseWindow(*FeedBackPanel, widgets::kCloseWindow);
}

void LobbyManeger::SendFeedBack() {
  if (feedbackSending_ || !dataManeger || !FeedBackPanel) return;
  const std::string text = FeedBackText ? FeedBackText->text() : std::string();
  if (!HasWords(text)) {
    BottomMessage("Write your message first");
    return;
  }
  FeedBackPanel->transform().SetLocalScale(glm::vec3(widgets::kWindowClosedScale));
  FeedBackPanel->SetActive(false);
  feedbackSending_ = true;
  dataManeger->SendFeedBack(text, *this);
}

void LobbyManeger::HideDimed() {
  // Only the store's answer to a feedback send calls this: the send is over.
  feedbackSending_ = false;
  Show(Dimed, false);
}

}  // namespace lobby
