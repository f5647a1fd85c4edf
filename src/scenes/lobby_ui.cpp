#include "scenes/lobby_ui.h"

#include "engine/core/ref.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "lobby/lobby_maneger.h"

namespace scenes {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;

ui::Text& LobbyLabel(GameObject& parent, const char* name, const std::string& text, float size, glm::vec4 colour,
                     bool bold, ui::TextAlign align) {
  ui::Text& t = ui::MakeLabel(parent, name, text, size, colour, align);
  if (bold) t.fontStyle = ui::FontStyle::Bold;
  t.wrap = false;
  return t;
}

ui::Image& GlyphDisc(GameObject& parent, const char* name, const char* glyph, glm::vec4 colour, float size,
                     glm::vec4 glyphColour) {
  ui::Image& disc = ui::MakeImage(parent, name, colour, parent.engine().Service<ui::UiSystem>().DiscSprite());
  disc.raycastTarget = false;
  ui::RectOf(disc).sizeDelta = {size, size};
  ui::Text& mark = LobbyLabel(disc.gameObject(), "Glyph", glyph, size * 0.55f, glyphColour, true);
  mark.raycastTarget = false;
  ui::RectOf(mark).SetStretch();
  return disc;
}

void Bind(ui::Button& button, lobby::LobbyManeger& lobby, void (lobby::LobbyManeger::*operation)()) {
  engine::Ref<lobby::LobbyManeger> self(lobby);
  button.onClick.AddListener(lobby, [self, operation] {
    if (self) (self.get()->*operation)();
  });
}

GameObject& SlideRail(GameObject& parent, const char* name, glm::vec2 corner, float factor) {
  GameObject& rail = ui::MakeGroup(parent, name);
  ui::RectOf(rail).SetStretch();
  ui::RectOf(rail).pivot = corner;
  rail.transform().SetLocalScale({factor, factor, 1.0f});
  return rail;
}

void OnRail(GameObject& element, float factor) {
  element.transform().SetLocalScale({1.0f / factor, 1.0f / factor, 1.0f});
}

LobbyWindowParts MakeLobbyWindow(GameObject& parent, const char* name, const std::string& title, glm::vec2 size) {
  LobbyWindowParts parts;
  ui::Image& card = ui::MakePanel(parent, name, theme::kPanel, 48.0f);
  ui::RectOf(card).SetFixed({0.5f, 0.5f}, {0.0f, 0.0f}, size);
  card.raycastTarget = true;  // a tap on the card stays on the card
  GameObject& w = card.gameObject();
  ui::Text& heading = LobbyLabel(w, "Title", title, theme::kTitleSize, theme::kText, true);
  ui::RectOf(heading).SetFixed({0.5f, 1.0f}, {0.0f, -30.0f}, {size.x - 260.0f, 100.0f});
  ui::RectOf(heading).pivot = {0.5f, 1.0f};
  ui::Image& rule = ui::MakeImage(w, "Rule", theme::kPanelEdge);
  ui::RectOf(rule).SetFixed({0.5f, 1.0f}, {0.0f, -150.0f}, {size.x - 80.0f, 3.0f});
  ui::Button& close = ui::MakeButton(w, "CloseButton", "✕", theme::kPanelRaised, theme::kText);
  ui::RectOf(close).SetFixed({1.0f, 1.0f}, {-28.0f, -28.0f}, {104.0f, 104.0f});
  ui::RectOf(close).pivot = {1.0f, 1.0f};
  GameObject& content = ui::MakeGroup(w, "Content");
  ui::RectOf(content).SetStretch(40.0f, 40.0f, 40.0f, 170.0f);
  w.transform().SetLocalScale({0.2f, 0.2f, 0.0f});
  w.SetActive(false);
  parts.window = &w;
  parts.content = &content;
  parts.close = &close;
  return parts;
}

}  // namespace scenes
