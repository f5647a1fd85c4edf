/*
 * Gives the engine its scenes: three are bound here by name to a build function, and the other
 * three go through register functions of their own, which also receive the command line.
 */
#include "scenes/register_scenes.h"

#include "scenes/boot_scene.h"
#include "scenes/demo_scene.h"
#include "scenes/gallery_scene.h"
#include "scenes/game_scene.h"
#include "scenes/lobby_scene.h"
#include "scenes/sound_settings_scene.h"

namespace scenes {

void RegisterScenes(engine::Engine& engine, const engine::CommandLine& options) {
  engine.RegisterScene("Demo", BuildDemo);
  engine.RegisterScene("Gallery", BuildGallery);
  engine.RegisterScene("SoundSettings", BuildSoundSettingsScene);
  RegisterGameScene(engine, options);
  RegisterLobbyScene(engine, options);
  RegisterBootScene(engine, options);
}

}  // namespace scenes
