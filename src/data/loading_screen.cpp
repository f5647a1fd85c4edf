/*
 * Runs a background scene load as a coroutine: LoadData asks for the load, reveals the bar and
 * text, then has Show draw the scaled progress each frame until the load is done.
 */
#include "data/loading_screen.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace data {

float ShownProgress(float engineProgress) {
  // For example, 0.45 from the engine gives 0.5 here, which LoadingText writes as Loading...50%.
  return std::clamp(engineProgress / 0.9f, 0.0f, 1.0f);
}

std::string LoadingText(float shown) {
  const float percent = shown * 100.0f;
  // A single-precision number's default text: at most seven significant digits, no trailing zeros.
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.7G", static_cast<double>(percent));
  return std::string("Loading...") + digits + "%";
}

engine::Routine LoadingScreen::LoadData() {
  async = engine().LoadSceneAsync(SceneName);
  if (!async) co_return;  // not a registered scene: the engine has said so
  async->allowSceneActivation = true;
  if (slider) slider->gameObject().SetActive(true);
  if (loadtext) loadtext->gameObject().SetActive(true);
  // A reference of the coroutine's own, so the loop survives a change to the public async field
  // while it is suspended.
  const std::shared_ptr<engine::SceneLoad> load = async;
  while (!load->isDone()) {
    Show(load->progress());
    co_await engine::NextFrame();
  }
}

void LoadingScreen::Show(float engineProgress) {
  const float shown = ShownProgress(engineProgress);
  if (slider) slider->SetValue(shown);
  if (loadtext) loadtext->SetText(LoadingText(shown));
}

void AwakeLoad::ReadScene() {
  // async stays null when the scene is not registered, so a later call tries again.
  if (async) return;
  StartCoroutine(LoadData());
}

const engine::Operations& AwakeLoad::operations() const {
  static const engine::Operations table{{"ReadScene", engine::Op(&AwakeLoad::ReadScene)}};
  return table;
}

void LoadManeger::Start() {
  StartCoroutine(LoadData());
}

}  // namespace data
