/*
 * Gives each started sound an id of its own and maps it to the back end's voice. Play appends an
 * entry, later calls find it by id, and Update drops it once the back end reports the voice over.
 * Volume is kept per voice and the level per group in the mixer, so either can change and the gain
 * is worked out afresh.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/null_audio_backend.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) {
  voices_.reserve(32);  // more than a scene plays at once: a run's sounds never grow the list
  SetBackend(std::move(backend));
  mixer_.SetListener([this] { ApplyMixer(); });
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // The stored back-end ids mean nothing to a new back end, which may hand out the same numbers
  // again.
  voices_.clear();
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

float AudioSystem::GainOf(const Voice& voice) const {
  // Volume 0.5 in a group at -20 dB gives 0.5 × 0.1 = 0.05; a negative volume counts as 0.
  return std::max(voice.volume, 0.0F) * mixer_.GroupGain(voice.group);
}

VoiceId AudioSystem::Play(const ClipRef& clip, AudioGroup group, float volume, bool loop) {
  if (!clip) return 0;
  Voice voice{group, volume, 0};
  voice.backendVoice = backend_->Start(clip, GainOf(voice), loop);
  if (voice.backendVoice == 0) return 0;
  // Taken only after a successful start and appended in rising order, which the binary search in
  // FindIn relies on.
  const VoiceId id = nextId_++;
  voices_.emplace_back(id, voice);
  return id;
}

namespace {
template <class List>
auto FindIn(List& voices, VoiceId voice) {
  auto it = std::lower_bound(voices.begin(), voices.end(), voice,
                             [](const auto& entry, VoiceId id) { return entry.first < id; });
  return it != voices.end() && it->first == voice ? it : voices.end();
}
}  // namespace

AudioSystem::Voices::iterator AudioSystem::Find(VoiceId voice) { return FindIn(voices_, voice); }
AudioSystem::Voices::const_iterator AudioSystem::Find(VoiceId voice) const { return FindIn(voices_, voice); }

void AudioSystem::SetVolume(VoiceId voice, float volume) {
  auto it = Find(voice);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  backend_->SetGain(it->second.backendVoice, GainOf(it->second));
}

void AudioSystem::Stop(VoiceId voice) {
  auto it = Find(voice);
  if (it == voices_.end()) return;
  backend_->Stop(it->second.backendVoice);
  voices_.erase(it);
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
  auto it = Find(voice);
  return it != voices_.end() && backend_->IsPlaying(it->second.backendVoice);
}

void AudioSystem::ApplyMixer() {
  for (const auto& [id, voice] : voices_) backend_->SetGain(voice.backendVoice, GainOf(voice));
}

void AudioSystem::Update(float realSeconds) {
  // Advancing first lets voices that end in this step be dropped in the same call.
  backend_->Update(realSeconds);
  std::erase_if(voices_,
                [this](const auto& entry) { return !backend_->IsPlaying(entry.second.backendVoice); });
}

}  // namespace engine
