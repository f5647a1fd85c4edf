/*
 * Builds a centred card with its heading and close button and leaves it inactive, so the caller
 * fills the returned object and then activates it. The close button is handed out through a
 * reference parameter with no listener added here, so the caller wires it.
 */
#include "scenes/lobby_window_card.h"

#include "engine/ui/ui_builders.h"
#include "widgets/theme.h"

namespace scenes {

namespace ui = engine::ui;
namespace theme = widgets::theme;

ui::Text& LobbyLabel(engine::GameObject& parent, const std::string& name, const std::string& text, float size,
                     glm::vec4 colour, bool bold, ui::TextAlign align) {
  ui::Text& t = ui::MakeLabel(parent, name, text, size, colour, align);
  if (bold) t.fontStyle = ui::FontStyle::Bold;
  t.wrap = false;
  return t;
}

engine::GameObject& MakeLobbyWindow(engine::GameObject& canvas, const std::string& name, const std::string& title,
                                    glm::vec2 size, engine::Ref<ui::Button>& close) {
  ui::Image& card = ui::MakePanel(canvas, name, theme::kPanel, 48);
  ui::RectOf(card).SetFixed({0.5f, 0.5f}, {0.0f, 0.0f}, size);
  card.raycastTarget = true;  // touches on the card stay on the card
  engine::GameObject& c = card.gameObject();
  // Centred between margins as wide as the close control, so a long title never runs under it.
  ui::Text& heading = LobbyLabel(c, "Title", title, 64.0f, theme::kText, true, ui::TextAlign::MiddleCenter);
  // The 320 leaves 160 on each side, which covers the button's 124 width plus its 28 inset, 152 in
  // all.
  ui::RectOf(heading).SetFixed({0.5f, 1.0f}, {0.0f, -40.0f}, {size.x - 320.0f, 100.0f});
  ui::Button& x = ui::MakeButton(c, "Close", "×", theme::kPanelRaised, theme::kText);
  ui::RectOf(x).SetFixed({1.0f, 1.0f}, {-28.0f, -28.0f}, {124.0f, 124.0f});
  // Relies on MakeButton creating a child named "Label" that holds a Text.
  x.transform().Find("Label")->gameObject().GetComponent<ui::Text>()->fontSize = 84.0f;
  close = x;
  c.SetActive(false);
  return c;
}

}  // namespace scenes
