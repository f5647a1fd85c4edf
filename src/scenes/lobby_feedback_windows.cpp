/*
 * Builds the lobby's feedback and present code windows, each as a column of text, input field and
 * button. The two window builders only make the controls and return them in a parts struct,
 * without knowing the lobby. BuildFeedbackWindows then stores what the lobby needs in its fields
 * and binds the send, redeem and close buttons to its methods. The screen's lobby and windows must
 * therefore exist before it is called.
 */
#include "scenes/lobby_feedback_windows.h"

#include <string>

#include "engine/ui/anchors.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"
#include "engine/ui/window.h"
#include "lobby/lobby_maneger.h"
#include "platform/backend/record_rules.h"
#include "scenes/lobby_scene_parts.h"
#include "scenes/lobby_ui.h"
#include "widgets/theme.h"
#include "widgets/widgets.h"

namespace scenes {
namespace {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;
using widgets::MakeText;

// The code field accepts twice this, 24 characters.
constexpr int kLongestCode = 12;  // letters and digits of the longest present code
// Leaves 96 of the 980 wide windows, or 48 on each side when centred.
constexpr float kFieldWidth = 884.0f;

// "Sending costs" and a gem with its 2.
void Price(GameObject& column) {
  // The pieces are placed by hand from the row's left edge: text from 0 to 350, gem from 372 to
  // 426, cost from 440 to 580, all inside the 600. A longer text or cost needs these offsets moved
  // together. The 2 is fixed text and is not read from the rule that charges it.
  GameObject& row = ui::MakeGroup(column, "Price");
  ui::RectOf(row).sizeDelta = {600.0f, 70.0f};
  ui::Place(MakeText(row, "Text", "Sending costs", 42, theme::kTextMuted, false, ui::TextAlign::MiddleRight),
            ui::Anchor::Left, {0.0f, 0.0f}, {350.0f, 70.0f});
  ui::Image& gem = ui::MakeImage(row, "Gem", theme::kGem, column.engine().Service<ui::UiSystem>().DiscSprite());
  gem.raycastTarget = false;
  ui::Place(gem, ui::Anchor::Left, {372.0f, 0.0f}, {54.0f, 54.0f});
  ui::Place(MakeText(row, "Cost", "2", 50, theme::kGem, true, ui::TextAlign::MiddleLeft), ui::Anchor::Left,
            {440.0f, 0.0f}, {140.0f, 70.0f});
}

// Returns the stack so that a caller can change the defaults, as the present window does with its
// spacing.
ui::VerticalStack& Column(GameObject& content) {
  auto& column = content.AddComponent<ui::VerticalStack>();
  column.spacing = 24.0f;
  column.crossAlign = ui::Align::Center;
  return column;
}

}  // namespace

FeedbackWindowParts BuildFeedbackWindow(GameObject& canvas, int characterLimit) {
  FeedbackWindowParts parts;
  ui::Window window = MakeLobbyWindow(canvas, "FeedBackPanel", "FEEDBACK", {980.0f, 1200.0f});
  parts.FeedBackPanel = window.object;
  parts.close = window.closeButton;
  Column(window.content);
  MakeText(window.content, "Hint", "Tell us what you think of the game.", 44, theme::kTextMuted);
  ui::InputField& field = ui::MakeMultiLineInputField(window.content, "FeedBackText", "Your message");
  field.characterLimit = characterLimit;
  ui::RectOf(field).sizeDelta = {kFieldWidth, 560.0f};
  parts.FeedBackText = field;
  // How much room is left, so the limit never comes as a surprise.
  ui::Text& count = MakeText(window.content, "Count", "0/" + std::to_string(characterLimit), 34, theme::kTextMuted,
                             false, ui::TextAlign::MiddleRight);
  ui::LayoutOf(count).preferred = {kFieldWidth, 40.0f};
  // Counts code points rather than bytes, so an accented letter stored as two UTF-8 bytes adds
  // one. The label starts at "0/limit" because this listener runs only on a change. The limit is
  // captured by value since the parameter is gone by then, and the Ref is tested in case the label
  // no longer exists.
  field.onValueChanged.AddListener(field, [counter = engine::Ref<ui::Text>(count), characterLimit](const std::string& text) {
    if (counter) counter->SetText(std::to_string(ui::CountCodePoints(text)) + "/" + std::to_string(characterLimit));
  });
  Price(window.content);
  ui::Button& send = widgets::MakePrimaryButton(window.content, "SendButton", "SEND");
  ui::RectOf(send).sizeDelta = {520.0f, 160.0f};
  parts.SendButton = send;
  return parts;
}

PresentWindowParts BuildPresentWindow(GameObject& canvas) {
  PresentWindowParts parts;
  ui::Window window = MakeLobbyWindow(canvas, "PresentPanel", "PRESENT CODE", {980.0f, 820.0f});
  parts.PresentPanel = window.object;
  parts.close = window.closeButton;
  Column(window.content).spacing = 40.0f;
  ui::Text& hint = MakeText(window.content, "Hint", "Enter a present code to receive gems or coins.", 44,
                            theme::kTextMuted, false, ui::TextAlign::MiddleCenter, true);
  ui::LayoutOf(hint).preferred = {kFieldWidth, 120.0f};
  ui::InputField& field = ui::MakeInputField(window.content, "PresentCodeText", "Code");
  // Room for the longest code and a few slips more; anything longer can only be "Code not found".
  field.characterLimit = 2 * kLongestCode;
  ui::RectOf(field).sizeDelta = {760.0f, 150.0f};
  parts.PresentCodeText = field;
  ui::Button& redeem = widgets::MakePrimaryButton(window.content, "PresentDone", "REDEEM");
  ui::RectOf(redeem).sizeDelta = {520.0f, 160.0f};
  parts.redeem = redeem;
  return parts;
}

void BuildFeedbackWindows(LobbyScreen& screen) {
  using L = lobby::LobbyManeger;
  lobby::LobbyManeger& lobby = *screen.lobby;
  // The limit comes from the backend's own rule, so the field and the counter follow it when it
  // changes.
  FeedbackWindowParts feedback =
      BuildFeedbackWindow(*screen.windows, static_cast<int>(platform::backend::kMaxFeedbackLength));
  lobby.FeedBackPanel = feedback.FeedBackPanel;
  lobby.SendButton = feedback.SendButton;
  // The lobby gets the field's text component, not the input field itself; the field's limit and
  // change listener stay with the window.
  lobby.FeedBackText = feedback.FeedBackText->textComponent;
  Bind(*feedback.SendButton, lobby, &L::SendFeedBack);
  Bind(*feedback.close, lobby, &L::CloseFeedBackWin);

  // Same pattern as above, except that the redeem button is only bound and not stored in the
  // lobby.
  PresentWindowParts present = BuildPresentWindow(*screen.windows);
  lobby.PresentPanel = present.PresentPanel;
  lobby.PresentCodeText = present.PresentCodeText->textComponent;
  Bind(*present.redeem, lobby, &L::PresentDone);
  Bind(*present.close, lobby, &L::ClosePresntPanel);
}

}  // namespace scenes
