/*
 * Builds the pause canvas around one RunPause component, which receives the button, dimmer,
 * window, choices and countdown as they are made. The component is added first, because the click
 * listeners call it and the parts are stored in it. The order of creation under the canvas matters
 * too, since later objects draw over earlier ones: button, dimmer, window, countdown.
 */
#include "scenes/pause_ui.h"

#include "engine/core/engine.h"
#include "engine/ui/anchors.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/window.h"
#include "run/run_director.h"
#include "run/run_pause.h"
#include "widgets/theme.h"
#include "widgets/widgets.h"

namespace scenes {

namespace {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;

constexpr float kButtonSide = 104.0f;  // the HUD chips' height
constexpr glm::vec2 kWindowSize{860.0f, 760.0f};

// A chip like the HUD's counters with the pause sign: two upright bars.
ui::Button& MakePauseButton(GameObject& canvas) {
  ui::Button& button = ui::MakeButton(canvas, "PauseButton", "", theme::kChip, theme::kText);
  ui::Place(button, ui::Anchor::TopRight, {-40.0f, -184.0f}, {kButtonSide, kButtonSide});
  // Bars 18 wide centred at -15 and 15 cover -24 to -6 and 6 to 24, which leaves a gap of 12
  // between them.
  for (float x : {-15.0f, 15.0f}) {
    ui::Image& bar = ui::MakeImage(button.gameObject(), "Bar", theme::kText,
                                   canvas.engine().Service<ui::UiSystem>().RoundedSprite(6));
    bar.type = ui::ImageType::Sliced;
    // The bars lie on top of the button, so as raycast targets they would take the touches meant
    // for it.
    bar.raycastTarget = false;
    ui::Place(bar, ui::Anchor::Center, {x, 0.0f}, {18.0f, 48.0f});
  }
  return button;
}

}  // namespace

run::RunPause& BuildPauseScreen(engine::Engine& e, run::マネージャー& director) {
  GameObject& canvas = ui::MakeCanvas(e, "PauseCanvas", kPauseSortingOrder);
  run::RunPause& pause = canvas.AddComponent<run::RunPause>();
  pause.director = director;

  ui::Button& button = MakePauseButton(canvas);
  pause.pauseButton = button;
  // The lambda keeps a reference to the component, which sits on the canvas that also holds this
  // button.
  button.onClick.AddListener(pause, [&pause] { pause.Pause(); });

  // Made after the button: drawn over it, and over every touch below.
  ui::Image& dimmer = ui::MakeDimmer(canvas, "PauseDimmer");
  pause.dimmer = dimmer.gameObject();

  ui::Window window = ui::MakeWindow(canvas, "PausePanel", "PAUSED", kWindowSize);
  pause.window = window.object;
  window.closeButton.gameObject().SetActive(false);  // Resume is the way back: no second one
  auto& column = window.content.AddComponent<ui::VerticalStack>();
  column.spacing = 36;
  column.padding.top = 40;
  column.crossAlign = ui::Align::Center;
  pause.choices = window.content;
  ui::Button& resume = widgets::MakePrimaryButton(window.content, "ResumeButton", "Resume");
  resume.onClick.AddListener(pause, [&pause] { pause.Resume(); });
  ui::Button& lobby = widgets::MakeSecondaryButton(window.content, "LobbyButton", "Lobby");
  lobby.onClick.AddListener(pause, [&pause] { pause.Lobby(); });
  ui::Text& note = widgets::MakeText(window.content, "LobbyNote", "Lobby ends the run; its coins are kept.",
                                     theme::kSmallSize, theme::kTextMuted);
  // 860 - 80 gives a box 780 wide, narrower than the window whatever the text measures.
  ui::LayoutOf(note).preferred = {kWindowSize.x - 80.0f, 60.0f};

  ui::Text& count = widgets::MakeText(canvas, "Countdown", "3", 320.0f, theme::kText, true);
  ui::Place(count, ui::Anchor::Center, {0.0f, 300.0f}, {600.0f, 400.0f});  // over the runner, not on it
  // The number is drawn over the window and the dimmer, so it must let touches through.
  count.raycastTarget = false;
  count.gameObject().SetActive(false);
  pause.countdown = count;
  return pause;
}

}  // namespace scenes
