// The titled card and the two kinds of button.
#include "engine/ui/anchors.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_builders.h"
#include "widgets/widgets.h"

namespace widgets {
namespace {

namespace ui = engine::ui;

// The heading, rule and body offsets below all build on these three, so a change here moves
// everything under it.
constexpr float kInset = 40.0f;
constexpr float kTitleRow = 100.0f;
constexpr float kRule = 8.0f;

}  // namespace

// The parts sit at fixed offsets from the card's top, so a long title does not push the body down.
// With size {900, 700} the heading takes 40 to 140, the rule 148 to 156, and the body starts at
// 180, which leaves it 820 x 480.
Card MakeTitledCard(engine::GameObject& parent, const std::string& name, const std::string& title, glm::vec2 size) {
  ui::Image& panel = ui::MakePanel(parent, name, theme::kPanel, theme::kCardRadius);
  ui::RectOf(panel).sizeDelta = size;
  engine::GameObject& o = panel.gameObject();
  ui::Text& heading = MakeText(o, "Title", title, theme::kTitleSize, theme::kText, true);
  ui::Place(heading, ui::Anchor::StretchTop, {0, -kInset}, {-2 * kInset, kTitleRow});
  ui::Image& rule = ui::MakeImage(o, "TitleRule", theme::kAccent);
  rule.raycastTarget = false;
  ui::Place(rule, ui::Anchor::Top, {0, -(kInset + kTitleRow + 8)}, {120, kRule});
  engine::GameObject& body = ui::MakeGroup(o, "Body");
  // The last inset is the top one: the rule's offset, its height and a gap of 24. Keep it in step
  // with the rule's placement above.
  ui::RectOf(body).SetStretch(kInset, kInset, kInset, kInset + kTitleRow + 8 + kRule + 24);
  auto& stack = body.AddComponent<ui::VerticalStack>();
  stack.spacing = 24;
  stack.crossAlign = ui::Align::Center;
  return {panel, heading, body};
}

ui::Button& MakePrimaryButton(engine::GameObject& parent, const std::string& name, const std::string& label) {
  return ui::MakeButton(parent, name, label, theme::kAccent, theme::kTextDark);
}

ui::Button& MakeSecondaryButton(engine::GameObject& parent, const std::string& name, const std::string& label) {
  return ui::MakeButton(parent, name, label, theme::kSecondary, theme::kText);
}

}  // namespace widgets
