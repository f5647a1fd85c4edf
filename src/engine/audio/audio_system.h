#pragma once
// AudioSystem: the back end, the mixer and the voices that sources started, tied together.
//
// A voice's final gain is its volume × its group's mixer gain; a mixer change re-applies it to every
// voice still playing. Without a back end given, the null back end is used (headless runs, tests).
// Update, once per frame, advances the back end and forgets voices that have ended.

#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"

namespace engine {

class AudioSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Replaces the back end (e.g. the device opened after start-up); voices of the old one end, and
  // their ids are never reused.
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  [[nodiscard]] AudioMixer& mixer() { return mixer_; }
  [[nodiscard]] AudioBackend& backend() { return *backend_; }

  // 0 if nothing could be played (no clip, or the back end refused).
  VoiceId Play(const ClipRef& clip, AudioGroup group, float volume, bool loop);
  void SetVolume(VoiceId voice, float volume);
  void Stop(VoiceId voice);
  [[nodiscard]] bool IsPlaying(VoiceId voice) const;

  void Update(float realSeconds);

 private:
  struct Voice {
    AudioGroup group;
    float volume;
    VoiceId backendVoice;
  };
  [[nodiscard]] float GainOf(const Voice& voice) const;
  void ApplyMixer();
  using Voices = std::vector<std::pair<VoiceId, Voice>>;
  // The voice's entry, or end() when it has ended or never was.
  [[nodiscard]] Voices::iterator Find(VoiceId voice);
  [[nodiscard]] Voices::const_iterator Find(VoiceId voice) const;

  std::unique_ptr<AudioBackend> backend_;
  AudioMixer mixer_;
  // Sorted by id (ids only grow) and kept for its room: a one-shot allocates nothing once the list has
  // grown to the most voices heard at once.
  Voices voices_;
  VoiceId nextId_ = 1;  // our own numbering, so ids stay unique across a change of back end
};

}  // namespace engine
