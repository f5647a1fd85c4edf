#pragma once
// AudioService: the engine's audio system, updated once per frame in the render phase.
//
// Made on first use with the null back end; the windowed driver opens the device at start-up:
//   auto& audio = engine.Service<engine::AudioService>();
//   if (auto device = engine::SdlMixerBackend::Open()) audio.system().SetBackend(std::move(device));
// Game code reaches the mixer through it:
//   engine::AudioService::Current().mixer().SetFloat("BGM", slider.value());

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine {

class AudioService : public EngineService {
 public:
  explicit AudioService(Engine& engine);
  ~AudioService() override;
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  [[nodiscard]] AudioSystem& system() { return system_; }
  [[nodiscard]] AudioMixer& mixer() { return system_.mixer(); }

  [[nodiscard]] static AudioService& Current();

 private:
  Engine& engine_;
  AudioSystem system_;
  int hook_ = 0;
};

}  // namespace engine
