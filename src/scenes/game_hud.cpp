#include "scenes/game_hud.h"

#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "run/run_director.h"
#include "widgets/theme.h"

namespace scenes {

namespace ui = engine::ui;
namespace theme = widgets::theme;

namespace {

// A rounded counter chip with a round icon; anchored at a top corner.
ui::Text& Counter(engine::GameObject& canvas, const char* name, glm::vec4 iconColour, glm::vec2 corner,
                  float x, float width) {
  ui::Image& chip = ui::MakePanel(canvas, name, glm::vec4(0.05f, 0.06f, 0.10f, 0.72f), 44);
  ui::RectOf(chip).SetFixed(corner, {x, -56}, {width, 104});
  ui::Image& icon = ui::MakeImage(chip.gameObject(), "Icon", iconColour,
                                  canvas.engine().Service<ui::UiSystem>().DiscSprite());
  ui::RectOf(icon).SetFixed({0, 0.5f}, {58, 0}, {64, 64});
  ui::Text& value = ui::MakeLabel(chip.gameObject(), "Value", "0", 58, theme::kText, ui::TextAlign::MiddleRight);
  value.fontStyle = ui::FontStyle::Bold;
  value.overflow = ui::TextOverflow::Shrink;  // any count must stay in its chip
  ui::RectOf(value).SetStretch(100, 0, 34, 0);
  return value;
}

}  // namespace

void BuildGameHud(engine::Engine& e, run::マネージャー& director) {
  engine::GameObject& canvas = ui::MakeCanvas(e, "HUD", 10);
  director.CoinText = Counter(canvas, "Coins", theme::kGold, {0, 1}, 40, 330);
  director.ScoreText = Counter(canvas, "Score", glm::vec4(0.55f, 0.85f, 1.0f, 1.0f), {1, 1}, -40, 400);

  // The start cover: a dark wipe over the whole screen, emptied from the top as the run opens.
  ui::Image& cover = ui::MakeImage(canvas, "StartDimed", glm::vec4(0.02f, 0.02f, 0.05f, 1.0f));
  ui::RectOf(cover).SetStretch();
  cover.type = ui::ImageType::Filled;
  cover.fillMethod = ui::FillMethod::Vertical;
  cover.fillOrigin = ui::FillOrigin::Bottom;
  cover.raycastTarget = false;
  director.StartDimed = cover;
}

}  // namespace scenes
