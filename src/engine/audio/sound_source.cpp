/*
 * Keeps the ids of the voices a source has started, so that later volume changes and stops reach
 * them. Id 0 stands for no voice. One-shots that have ended stay listed until PlayOneShot or
 * playingOneShots next drops them.
 */
#include "engine/audio/sound_source.h"

#include <algorithm>

namespace engine {

void SoundSource::Attach(AudioSystem* system) {
  if (system == system_) return;
  // Must come before system_ changes: the kept ids belong to the old system, which has to stop
  // them.
  StopAll();
  system_ = system;
}

void SoundSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0F, 1.0F);
  if (system_ == nullptr) return;
  system_->SetVolume(main_, volume_);
  for (const OneShot& shot : oneShots_) system_->SetVolume(shot.voice, volume_ * shot.scale);
}

void SoundSource::Play() {
  if (system_ == nullptr) return;
  if (main_ != 0) system_->Stop(main_);
  main_ = system_->Play(clip_, group_, volume_, loop_);
}

void SoundSource::Stop() {
  if (system_ != nullptr && main_ != 0) system_->Stop(main_);
  main_ = 0;
}

void SoundSource::PlayOneShot(const ClipRef& clip, float volumeScale) {
  if (system_ == nullptr || !clip) return;
  ForgetEndedOneShots();
  const float scale = std::max(volumeScale, 0.0F);
  if (const VoiceId voice = system_->Play(clip, group_, volume_ * scale, false); voice != 0) {
    // The scale is stored without the volume so that SetVolume can work the gain out again: 0.5 at
    // volume 0.8 gives 0.4.
    oneShots_.push_back({voice, scale});
  }
}

void SoundSource::StopAll() {
  Stop();
  if (system_ != nullptr)
    for (const OneShot& shot : oneShots_) system_->Stop(shot.voice);
  oneShots_.clear();
}

bool SoundSource::isPlaying() const {
  return system_ != nullptr && main_ != 0 && system_->IsPlaying(main_);
}

int SoundSource::playingOneShots() {
  ForgetEndedOneShots();
  return static_cast<int>(oneShots_.size());
}

void SoundSource::ForgetEndedOneShots() {
  if (system_ == nullptr) return;
  std::erase_if(oneShots_, [this](const OneShot& shot) { return !system_->IsPlaying(shot.voice); });
}

}  // namespace engine
