/*
 * Makes a canvas of order 10, puts a coin counter and a score counter in its top corners and
 * stretches a dark cover over the whole screen. The director receives both value texts and the
 * cover; nothing here changes them after the build.
 */
#include "scenes/game_hud.h"

#include "engine/ui/anchors.h"
#include "engine/ui/ui_builders.h"
#include "run/run_director.h"
#include "widgets/theme.h"
#include "widgets/widgets.h"

namespace scenes {

namespace ui = engine::ui;
namespace theme = widgets::theme;

void BuildGameHud(engine::Engine& e, run::マネージャー& director) {
  engine::GameObject& canvas = ui::MakeCanvas(e, "HUD", 10);
  widgets::Counter coins = widgets::MakeCounter(canvas, "Coins", theme::kGold);
  ui::Place(coins.object, ui::Anchor::TopLeft, {40, -56}, {330, 104});
  director.CoinText = coins.value;
  widgets::Counter score = widgets::MakeCounter(canvas, "Score", theme::kScore);
  ui::Place(score.object, ui::Anchor::TopRight, {-40, -56}, {400, 104});
  director.ScoreText = score.value;

  // The start cover: a dark wipe over the whole screen, emptied from the top as the run opens.
  ui::Image& cover = ui::MakeImage(canvas, "StartDimed", glm::vec4(0.02f, 0.02f, 0.05f, 1.0f));
  ui::Place(cover, ui::Anchor::Stretch);
  // The fill is anchored at the bottom, so lowering the fill amount clears the top first and the
  // dark edge moves downwards.
  cover.type = ui::ImageType::Filled;
  cover.fillMethod = ui::FillMethod::Vertical;
  cover.fillOrigin = ui::FillOrigin::Bottom;
  cover.raycastTarget = false;
  director.StartDimed = cover;
}

}  // namespace scenes
