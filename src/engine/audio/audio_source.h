#pragma once
// AudioSource: a component that plays sounds from its object (see SoundSource for the rules).
//
// Fields set when the object is built: clip, volume (0..1, = 1), loop (= false), group (= sound
// effects), playOnEnable (= false: when true the clip starts every time the component is enabled on
// a shown object, like a pooled obstacle's rumble). Disabling, hiding or destroying it silences it.
//
//   source->PlayOneShot(jumpClip);               // overlaps whatever already plays
//   bgm->SetVolume(0.4F);                        // the music of a finished run
//   bar->PlayOneShot(bar->clip());               // its own clip once more, over what it plays

#include "engine/audio/sound_source.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(ClipRef clip, AudioGroup group = AudioGroup::SoundEffects, bool loop = false,
                       bool playOnEnable = false);

  [[nodiscard]] const ClipRef& clip() const { return sound_.clip(); }
  void SetClip(ClipRef clip) { sound_.SetClip(std::move(clip)); }
  [[nodiscard]] float volume() const { return sound_.volume(); }
  void SetVolume(float volume);
  [[nodiscard]] bool loop() const { return sound_.loop(); }
  void SetLoop(bool loop) { sound_.SetLoop(loop); }
  [[nodiscard]] AudioGroup group() const { return sound_.group(); }
  void SetGroup(AudioGroup group) { sound_.SetGroup(group); }
  bool playOnEnable = false;

  void Play();
  void Stop();
  void PlayOneShot(const ClipRef& clip, float volumeScale = 1.0F);
  [[nodiscard]] bool isPlaying() const { return sound_.isPlaying(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  SoundSource& Sound();  // attached to the engine's audio system on first use

  SoundSource sound_;
};

}  // namespace engine
