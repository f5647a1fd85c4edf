// The end of a run on the director: stopping the track and starting the lobby's background load.
// The results screen (GOPanel onwards) follows once the UI toolkit and the adverts are in.

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "run/run_director.h"

namespace run {

void マネージャー::GameOver() {
  if (bannerManager) bannerManager->CallOperation("RequestBanner");
  if (engine::GameObject* music = engine::FindWithTag("GameBGM")) {
    if (auto* source = music->GetComponent<engine::AudioSource>()) source->SetVolume(0.4f);
  }
  Speed = 0.0f;
  Invoke("GOPanel", 1.5f);
  LocalTime = 0.0f;
}

void マネージャー::LoadLobby() {
  asyncLobby = engine().LoadSceneAsync("Lobby");
  if (asyncLobby) asyncLobby->allowSceneActivation = false;
}

void マネージャー::GOPanel() {}

}  // namespace run
