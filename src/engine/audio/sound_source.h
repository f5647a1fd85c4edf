#pragma once
// SoundSource: one emitter of sounds, as game objects use it (the AudioSource component wraps one).
//
// Play starts the source's clip as its main voice, restarting it if it was playing. PlayOneShot starts
// an extra voice of any clip that plays to its end: one-shots overlap one another and the main voice,
// and neither Play nor another one-shot cuts them off. Stop ends the main voice only. Volume applies to
// the main voice and every one-shot still playing (a one-shot's gain is volume × its own scale); the
// group routes all of them through the mixer. StopAll (also on destruction) silences everything.
//
// Without an audio system attached every call is a no-op, so objects can be built in tests freely.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"

namespace engine {

class SoundSource {
 public:
  // With room for a few overlapping one-shots: a source made at the load plays them in the run
  // without the heap.
  explicit SoundSource(AudioSystem* system = nullptr) : system_(system) { oneShots_.reserve(4); }
  ~SoundSource() { StopAll(); }
  SoundSource(const SoundSource&) = delete;
  SoundSource& operator=(const SoundSource&) = delete;

  void Attach(AudioSystem* system);  // stops what played on the previous system
  [[nodiscard]] AudioSystem* system() const { return system_; }

  [[nodiscard]] const ClipRef& clip() const { return clip_; }
  void SetClip(ClipRef clip) { clip_ = std::move(clip); }  // takes effect at the next Play
  [[nodiscard]] float volume() const { return volume_; }
  void SetVolume(float volume);  // 0..1
  [[nodiscard]] bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }  // takes effect at the next Play
  [[nodiscard]] AudioGroup group() const { return group_; }
  void SetGroup(AudioGroup group) { group_ = group; }  // takes effect at the next Play or one-shot

  void Play();
  void Stop();
  void PlayOneShot(const ClipRef& clip, float volumeScale = 1.0F);
  void StopAll();

  [[nodiscard]] bool isPlaying() const;  // the main voice
  [[nodiscard]] int playingOneShots();   // one-shots still sounding

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  void ForgetEndedOneShots();

  AudioSystem* system_;
  ClipRef clip_;
  float volume_ = 1.0F;
  bool loop_ = false;
  AudioGroup group_ = AudioGroup::SoundEffects;
  VoiceId main_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
