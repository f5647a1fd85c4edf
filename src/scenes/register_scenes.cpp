#include "scenes/register_scenes.h"

#include "scenes/demo_scene.h"
#include "scenes/gallery_scene.h"
#include "scenes/game_scene.h"
#include "scenes/lobby_scene.h"

namespace scenes {

void RegisterScenes(engine::Engine& engine, const engine::CommandLine& options) {
  engine.RegisterScene("Demo", BuildDemo);
  engine.RegisterScene("Gallery", BuildGallery);
  RegisterGameScene(engine, options);
  RegisterLobbyScene(engine, options);
  // Until the boot scene with its name entry exists, the game starts in the lobby.
  engine.RegisterScene("Boot", options.autoplay ? BuildLobbyWithAutoplay : BuildLobby);
}

}  // namespace scenes
