/*
 * Passes playback calls on to one SoundSource, which gets its audio system from the engine only
 * when a call first needs it.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_service.h"

namespace engine {

AudioSource::AudioSource(ClipRef clip, AudioGroup group, bool loop, bool playOnEnable)
    : playOnEnable(playOnEnable) {
  sound_.SetClip(std::move(clip));
  sound_.SetGroup(group);
  sound_.SetLoop(loop);
}

SoundSource& AudioSource::Sound() {
  if (sound_.system() == nullptr) sound_.Attach(&engine().Service<AudioService>().system());
  return sound_;
}

void AudioSource::SetVolume(float volume) {
  Sound().SetVolume(volume);
}
void AudioSource::Play() {
  Sound().Play();
}
void AudioSource::Stop() {
  Sound().Stop();
}
void AudioSource::PlayOneShot(const ClipRef& clip, float volumeScale) {
  Sound().PlayOneShot(clip, volumeScale);
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
  // Uses sound_ directly, since Sound() would attach an audio system just to silence a source that
  // never played.
  sound_.StopAll();
}
void AudioSource::OnDestroy() {
  sound_.StopAll();
}

}  // namespace engine
