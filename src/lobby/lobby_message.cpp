// LobbyManeger: the message strip at the bottom of the screen. A message slides the strip in and
// keeps it for 5 s after the latest message; then it slides away and hides.

#include "engine/core/log.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_tweens.h"
#include "lobby/lobby_labels.h"
#include "lobby/lobby_maneger.h"

namespace lobby {

namespace {

constexpr float kShownY = -50.0f;
constexpr float kHiddenY = 53.0f;
constexpr float kSlideSeconds = 0.3f;
constexpr float kMessageSeconds = 5.0f;

}  // namespace

void LobbyManeger::BottomMessage(std::string text) {
  if (messageHide_ != 0) StopCoroutine(messageHide_);
  messageHide_ = 0;
  messageSlide_.Kill();
  if (!MessagePanel) {
    engine::Log::Error("LobbyManeger: no message strip (MessagePanel) for \"" + text + "\"");
    return;
  }
  MessagePanel->SetActive(true);
  WriteLabel(BottomText, text);
  messageSlide_ = engine::ui::tween::AnchorPosY(engine::ui::RectOf(*MessagePanel), kShownY, kSlideSeconds)
                      .SetEase(engine::Ease::OutBounce);
  messageHide_ = StartCoroutine(ChancelMessage());
}

engine::Routine LobbyManeger::ChancelMessage() {
  co_await engine::WaitForSeconds(kMessageSeconds);
  messageHide_ = 0;
  if (!MessagePanel) co_return;
  engine::Ref<engine::GameObject> panel = MessagePanel;
  messageSlide_ = engine::ui::tween::AnchorPosY(engine::ui::RectOf(*MessagePanel), kHiddenY, kSlideSeconds)
                      .SetEase(engine::Ease::OutBounce)
                      .OnComplete([panel] {
                        if (panel) panel->SetActive(false);
                      });
}

}  // namespace lobby
