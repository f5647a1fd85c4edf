/*
 * Assembles small lobby UI pieces from the engine's builders and adjusts their scale and anchoring
 * for the caller to place. SlideRail and OnRail work as a pair and need the same factor, because
 * the second scale undoes the first.
 */
#include "scenes/lobby_ui.h"

#include "engine/core/ref.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "lobby/lobby_maneger.h"
#include "widgets/widgets.h"
#include "widgets/window_tweens.h"

namespace scenes {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;

ui::Image& GlyphDisc(GameObject& parent, const char* name, const char* glyph, glm::vec4 colour, float size,
                     glm::vec4 glyphColour) {
  ui::Image& disc = ui::MakeImage(parent, name, colour, parent.engine().Service<ui::UiSystem>().DiscSprite());
  // Neither disc nor glyph takes raycasts, so an icon laid over a control does not catch its
  // clicks.
  disc.raycastTarget = false;
  ui::RectOf(disc).sizeDelta = {size, size};
  ui::Text& mark = widgets::MakeText(disc.gameObject(), "Glyph", glyph, size * 0.55f, glyphColour, true);
  mark.raycastTarget = false;
  ui::RectOf(mark).SetStretch();
  return disc;
}

void Bind(ui::Button& button, lobby::LobbyManeger& lobby, void (lobby::LobbyManeger::*operation)()) {
  engine::Ref<lobby::LobbyManeger> self(lobby);
  // Captured by value, since both locals are gone by the time a click arrives.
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
  // With a factor of 2.5 the element gets 0.4, and 2.5 * 0.4 = 1 restores canvas size.
  element.transform().SetLocalScale({1.0f / factor, 1.0f / factor, 1.0f});
}

ui::Window MakeLobbyWindow(GameObject& parent, const char* name, const std::string& title, glm::vec2 size) {
  ui::Window w = ui::MakeWindow(parent, name, title, size);
  w.object.transform().SetLocalScale({widgets::kWindowClosedScale, widgets::kWindowClosedScale, 0.0f});
  return w;
}

}  // namespace scenes
