#include "scenes/save_problem_notice.h"

#include "engine/core/engine.h"
#include "engine/core/safe_files.h"
#include "engine/core/time.h"
#include "engine/ui/ui_builders.h"

namespace scenes {

void SaveProblemNotice::Update() {
  const unsigned failures = engine::WritesFailedForRoom();
  if (!started_) {
    started_ = true;
    failuresAtStart_ = failures;
  }
  auto* shownStrip = strip.get();
  if (!shownStrip) return;
  engine::GameObject& object = shownStrip->gameObject();
  if (!shown_ && failures != failuresAtStart_) {
    shown_ = true;
    shownFor_ = 0;
    object.SetActive(true);
    return;
  }
  if (object.activeSelf()) {
    // Real seconds: the in-run slow motion must not keep it up longer.
    shownFor_ += engine::Time::unscaledDeltaTime();
    if (shownFor_ >= kShownSeconds) object.SetActive(false);
  }
}

SaveProblemNotice& CreateSaveProblemNotice(engine::Engine& engine) {
  namespace ui = engine::ui;
  engine::GameObject& canvas = ui::MakeCanvas(engine, "SaveProblemCanvas", 1000);
  engine::DontDestroyOnLoad(canvas);
  ui::Image& strip = ui::MakePanel(canvas, "SaveProblem", ui::theme::kPanelRaised);
  // Low on the screen, clear of the title and of the lobby's and the run's controls.
  ui::RectOf(strip).SetFixed({0.5f, 0.05f}, {0.0f, 0.0f}, {900.0f, 110.0f});
  ui::Text& text = ui::MakeLabel(strip.gameObject(), "Message", SaveProblemNotice::kMessage, ui::theme::kBodySize);
  ui::RectOf(text).SetFixed({0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 100.0f});
  text.wrap = false;
  auto& notice = canvas.AddComponent<SaveProblemNotice>();
  notice.strip = strip;
  notice.label = text;
  strip.gameObject().SetActive(false);
  return notice;
}

}  // namespace scenes
