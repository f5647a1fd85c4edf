#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/null_audio_backend.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) {
  SetBackend(std::move(backend));
  mixer_.SetListener([this] { ApplyMixer(); });
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  voices_.clear();
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

float AudioSystem::GainOf(const Voice& voice) const {
  return std::max(voice.volume, 0.0F) * mixer_.GroupGain(voice.group);
}

VoiceId AudioSystem::Play(const ClipRef& clip, AudioGroup group, float volume, bool loop) {
  if (!clip) return 0;
  Voice voice{group, volume, 0};
  voice.backendVoice = backend_->Start(clip, GainOf(voice), loop);
  if (voice.backendVoice == 0) return 0;
  const VoiceId id = nextId_++;
  voices_[id] = voice;
  return id;
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  backend_->SetGain(it->second.backendVoice, GainOf(it->second));
}

void AudioSystem::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  backend_->Stop(it->second.backendVoice);
  voices_.erase(it);
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && backend_->IsPlaying(it->second.backendVoice);
}

void AudioSystem::ApplyMixer() {
  for (const auto& [id, voice] : voices_) backend_->SetGain(voice.backendVoice, GainOf(voice));
}

void AudioSystem::Update(float realSeconds) {
  backend_->Update(realSeconds);
  std::erase_if(voices_,
                [this](const auto& entry) { return !backend_->IsPlaying(entry.second.backendVoice); });
}

}  // namespace engine
