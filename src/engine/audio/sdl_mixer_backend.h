#pragma once
// SdlMixerBackend: voices on SDL_mixer channels.
//
// Open() initialises SDL's audio subsystem and the device (44.1 kHz stereo); it returns null, with a
// warning, when no device can be opened, and the caller falls back to the null back end. Each clip is
// converted once to the device's format and kept as a chunk until the back end closes. Every Start
// takes a free channel; when all are busy the channel count doubles, so no sound ever cuts another off.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_system.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend : public AudioBackend {
 public:
  [[nodiscard]] static std::unique_ptr<SdlMixerBackend> Open();
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  VoiceId Start(const ClipRef& clip, float gain, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetGain(VoiceId voice, float gain) override;
  [[nodiscard]] bool IsPlaying(VoiceId voice) const override;
  void Update(float realSeconds) override;
  [[nodiscard]] std::string_view name() const override { return "SDL_mixer"; }

  [[nodiscard]] int channelCount() const { return static_cast<int>(channelVoice_.size()); }

 private:
  struct Chunk {
    ClipRef clip;  // keeps the clip, and so this cache entry's key, alive
    std::vector<unsigned char> pcm;
    Mix_Chunk* chunk = nullptr;
  };

  SdlMixerBackend(int frequency, unsigned short format, int channels);
  Mix_Chunk* ChunkFor(const ClipRef& clip);
  [[nodiscard]] int ChannelOf(VoiceId voice) const;
  [[nodiscard]] int FreeChannel() const;  // -1 when all are busy

  int frequency_;
  unsigned short format_;
  int deviceChannels_;
  std::unordered_map<const AudioClip*, Chunk> chunks_;
  std::vector<VoiceId> channelVoice_;  // which voice holds each channel (0: none)
  VoiceId nextId_ = 1;
};

// Opens the device and makes `system` play through it; false (the null back end stays) when there is none.
bool UseSdlAudioDevice(AudioSystem& system);

}  // namespace engine
