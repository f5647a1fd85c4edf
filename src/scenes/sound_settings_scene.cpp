/*
 * Builds a camera and a settings window in two steps, as a coroutine that yields between them. The
 * window is opened last, when its content and its close handler are in place, and both opening and
 * closing pass the dimmer along with it.
 */
#include "scenes/sound_settings_scene.h"

#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/ui/anchors.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/window.h"
#include "lobby/sound_settings_block.h"
#include "widgets/window_tweens.h"

namespace scenes {

namespace ui = engine::ui;

engine::SceneBuild BuildSoundSettingsScene(engine::Engine& e) {
  e.Service<engine::InputSystem>();
  engine::GameObject& camera = e.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetLocalEulerAngles({-12.0f, 11.0f, 0.0f});  // the starry sky with the Earth
  camera.AddComponent<engine::render::Camera>().fieldOfView = 55.0f;
  co_yield 0.5f;
  engine::GameObject& canvas = ui::MakeCanvas(e, "SettingsCanvas", 10);
  ui::Image& dimmer = ui::MakeDimmer(canvas, "Dimed");
  ui::Window window = ui::MakeWindow(canvas, "SettingPanel", "SETTINGS", {960.0f, 740.0f});
  lobby::SoundSettingsBlock block = lobby::BuildSoundSettings(window.content);
  ui::Place(block.root, ui::Anchor::StretchTop, {0.0f, -20.0f}, {0.0f, lobby::kSoundSettingsHeight});
  // The click comes after this coroutine has finished, when its local window struct is gone, so
  // the handler captures pointers to the objects by value.
  engine::GameObject* panel = &window.object;
  engine::GameObject* dim = &dimmer.gameObject();
  window.closeButton.onClick.AddListener(window.closeButton, [panel, dim] {
    ui::CloseWindow(*panel, widgets::kCloseWindow, dim);
  });
  ui::OpenWindow(window.object, widgets::kOpenWindow, &dimmer.gameObject());
}

}  // namespace scenes
