#include "engine/audio/audio_service.h"

namespace engine {

AudioService::AudioService(Engine& engine) : engine_(engine) {
  // Real time: the music and a sound's length do not slow down with the game's time scale.
  hook_ = engine_.AddPhaseHook(Phase::Render, [this] { system_.Update(engine_.clock().unscaledDeltaTime); });
}

AudioService::~AudioService() {
  engine_.RemovePhaseHook(hook_);
}

AudioService& AudioService::Current() {
  return Engine::Current().Service<AudioService>();
}

}  // namespace engine
