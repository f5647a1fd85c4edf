/*
 * Simulates playback by adding up time instead of making sound. Start records a voice and puts its
 * index on the playing list, Stop only marks the voice, and Update advances the clock, ends voices
 * that ran out and compacts the list. Ended voices stay in the history until Update trims it.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>

namespace engine {

VoiceId NullAudioBackend::Start(const ClipRef& clip, float gain, bool loop) {
  if (!clip || clip->frames() == 0) return 0;
  NullVoice voice;
  voice.id = nextId_++;
  voice.clip = clip;
  voice.gain = std::clamp(gain, 0.0F, 1.0F);
  voice.loop = loop;
  voice.startedAt = now_;
  voices_.push_back(std::move(voice));
  playing_.push_back(voices_.size() - 1);
  return voices_.back().id;
}

void NullAudioBackend::Stop(VoiceId voice) {
  NullVoice* v = FindMutable(voice);
  if (v == nullptr || !v->playing) return;
  v->playing = false;
  v->stopped = true;
}

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
  if (NullVoice* v = FindMutable(voice)) v->gain = std::clamp(gain, 0.0F, 1.0F);
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
  const NullVoice* v = Find(voice);
  return v != nullptr && v->playing;
}

void NullAudioBackend::Update(float realSeconds) {
  const double dt = std::max(static_cast<double>(realSeconds), 0.0);
  now_ += dt;
  // Compacts playing_ in place: with indices 4, 7, 9 and the voice at 7 ended, 4 and 9 move to the
  // front and the rest is cut.
  std::size_t kept = 0;
  for (const std::size_t index : playing_) {
    NullVoice& v = voices_[index];
    if (!v.playing) continue;  // stopped since
    const double length = v.clip->length();
    v.played += dt;
    // A 0.5 s clip at 0.2 s a step reaches 0.6 on the third step, ends, and has played set back to
    // 0.5.
    if (!v.loop && v.played >= length) {
      v.played = length;
      v.playing = false;
      continue;
    }
    playing_[kept++] = index;
  }
  playing_.resize(kept);
  // A long headless run plays tens of thousands of one-shots; keep the history bounded.
  if (voices_.size() > kHistoryLimit) {
    // Erasing shifts the survivors, so the old indices no longer hold; their order, and with it
    // the sort by id, is kept.
    std::erase_if(voices_, [](const NullVoice& v) { return !v.playing; });
    playing_.clear();
    for (std::size_t i = 0; i < voices_.size(); ++i) playing_.push_back(i);  // only playing ones are left
  }
}

const NullVoice* NullAudioBackend::Find(VoiceId voice) const {
  // Ids are handed out in increasing order, so the history is sorted by id.
  auto it = std::lower_bound(voices_.begin(), voices_.end(), voice,
                             [](const NullVoice& v, VoiceId id) { return v.id < id; });
  // The pointer leads into voices_, so a trim or a growth of the vector invalidates it.
  return it != voices_.end() && it->id == voice ? &*it : nullptr;
}

NullVoice* NullAudioBackend::FindMutable(VoiceId voice) {
  return const_cast<NullVoice*>(Find(voice));
}

int NullAudioBackend::playingCount() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const NullVoice& v) { return v.playing; }));
}

}  // namespace engine
