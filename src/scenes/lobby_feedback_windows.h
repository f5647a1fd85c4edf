#pragma once
// The lobby's feedback window and present-code window, built hidden (at the closing scale) among the
// lobby's windows. BuildFeedbackWindows (lobby_scene_parts.h) builds both and wires them into the
// LobbyManeger: fields, Send, the present button, the close controls.
//
// Feedback: a card with a multi-line field (FeedBackText) that takes at most what the back end
// accepts, the price, and the Send button. Present code: a one-line field (PresentCodeText) and the
// button that redeems the typed code.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace scenes {

struct FeedbackWindowParts {
  engine::Ref<engine::GameObject> FeedBackPanel;
  engine::Ref<engine::ui::Button> SendButton;
  engine::Ref<engine::ui::InputField> FeedBackText;
  engine::Ref<engine::ui::Button> close;
};

struct PresentWindowParts {
  engine::Ref<engine::GameObject> PresentPanel;
  engine::Ref<engine::ui::InputField> PresentCodeText;
  engine::Ref<engine::ui::Button> redeem;  // PresentDone
  engine::Ref<engine::ui::Button> close;
};

[[nodiscard]] FeedbackWindowParts BuildFeedbackWindow(engine::GameObject& canvas, int characterLimit);
[[nodiscard]] PresentWindowParts BuildPresentWindow(engine::GameObject& canvas);

}  // namespace scenes
