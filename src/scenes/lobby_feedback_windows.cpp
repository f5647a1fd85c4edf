#include "scenes/lobby_feedback_windows.h"

#include <string>

#include "engine/ui/ui_builders.h"
#include "widgets/theme.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"
#include "scenes/lobby_window_card.h"

namespace scenes {
namespace {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;

constexpr int kLongestCode = 12;  // letters and digits of the longest present code

// "2" beside a gem: what a press of Send costs.
void Price(GameObject& parent, float fromBottom) {
  GameObject& row = ui::MakeGroup(parent, "Price");
  ui::RectOf(row).SetFixed({0.5f, 0.0f}, {0.0f, fromBottom}, {600.0f, 70.0f});
  ui::Text& words = LobbyLabel(row, "Text", "Sending costs", 42, theme::kTextMuted, false, ui::TextAlign::MiddleRight);
  ui::RectOf(words).SetStretch(0.0f, 0.0f, 250.0f, 0.0f);
  ui::Image& gem = ui::MakeImage(row, "Gem", theme::kGem, parent.engine().Service<ui::UiSystem>().DiscSprite());
  gem.raycastTarget = false;
  ui::RectOf(gem).SetFixed({0.0f, 0.5f}, {372.0f, 0.0f}, {54.0f, 54.0f});
  ui::Text& cost = LobbyLabel(row, "Cost", "2", 50, theme::kGem, true, ui::TextAlign::MiddleLeft);
  ui::RectOf(cost).SetFixed({0.0f, 0.5f}, {440.0f, 0.0f}, {140.0f, 70.0f});
}

}  // namespace

FeedbackWindowParts BuildFeedbackWindow(GameObject& canvas, int characterLimit) {
  FeedbackWindowParts parts;
  GameObject& panel = MakeLobbyWindow(canvas, "FeedBackPanel", "FEEDBACK", {980.0f, 1180.0f}, parts.close);
  parts.FeedBackPanel = panel;
  ui::Text& hint = ui::MakeLabel(panel, "Hint", "Tell us what you think of the game.", 44, theme::kTextMuted,
                                 ui::TextAlign::MiddleCenter);
  ui::RectOf(hint).SetFixed({0.5f, 1.0f}, {0.0f, -170.0f}, {880.0f, 70.0f});
  ui::InputField& field = ui::MakeMultiLineInputField(panel, "FeedBackText", "Your message");
  field.characterLimit = characterLimit;
  ui::RectOf(field).SetFixed({0.5f, 1.0f}, {0.0f, -260.0f}, {880.0f, 560.0f});
  parts.FeedBackText = field;
  // How much room is left, so the limit never comes as a surprise.
  ui::Text& count = LobbyLabel(panel, "Count", "0/" + std::to_string(characterLimit), 34, theme::kTextMuted, false,
                               ui::TextAlign::MiddleRight);
  ui::RectOf(count).SetFixed({0.5f, 1.0f}, {0.0f, -830.0f}, {880.0f, 50.0f});
  field.onValueChanged.AddListener(field, [counter = engine::Ref<ui::Text>(count), characterLimit](const std::string& text) {
    if (counter) counter->SetText(std::to_string(ui::CountCodePoints(text)) + "/" + std::to_string(characterLimit));
  });
  Price(panel, 250.0f);
  ui::Button& send = ui::MakeButton(panel, "SendButton", "SEND");
  ui::RectOf(send).SetFixed({0.5f, 0.0f}, {0.0f, 60.0f}, {520.0f, 160.0f});
  parts.SendButton = send;
  return parts;
}

PresentWindowParts BuildPresentWindow(GameObject& canvas) {
  PresentWindowParts parts;
  GameObject& panel = MakeLobbyWindow(canvas, "PresentPanel", "PRESENT CODE", {980.0f, 800.0f}, parts.close);
  parts.PresentPanel = panel;
  ui::Text& hint = ui::MakeLabel(panel, "Hint", "Enter a present code to receive gems or coins.", 44,
                                 theme::kTextMuted, ui::TextAlign::MiddleCenter);
  ui::RectOf(hint).SetFixed({0.5f, 1.0f}, {0.0f, -170.0f}, {880.0f, 120.0f});
  ui::InputField& field = ui::MakeInputField(panel, "PresentCodeText", "Code");
  // Room for the longest code and a few slips more; longer input can only be "Code not found".
  field.characterLimit = 2 * kLongestCode;
  ui::RectOf(field).SetFixed({0.5f, 1.0f}, {0.0f, -320.0f}, {760.0f, 150.0f});
  parts.PresentCodeText = field;
  ui::Button& redeem = ui::MakeButton(panel, "PresentDone", "REDEEM");
  ui::RectOf(redeem).SetFixed({0.5f, 0.0f}, {0.0f, 60.0f}, {520.0f, 160.0f});
  parts.redeem = redeem;
  return parts;
}

}  // namespace scenes
