#pragma once
// NullAudioBackend: plays nothing, but keeps time like a device would, for headless runs and tests.
//
// Its clock advances by Update's seconds. A voice plays from the clock time of its Start until its clip
// has run out (never, when looping) or until Stop. history() keeps every voice started, so a test can
// ask what played, at which gain, from when and for how long (ended voices are forgotten only once
// more than 10,000 have piled up).

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

struct NullVoice {
  VoiceId id = 0;
  ClipRef clip;
  float gain = 0;
  bool loop = false;
  double startedAt = 0;  // back-end clock, seconds
  double played = 0;     // seconds heard so far
  bool playing = true;
  bool stopped = false;  // ended by Stop rather than by running out
};

class NullAudioBackend : public AudioBackend {
 public:
  // With the history's room from the start: a long run's one-shots never grow it (pages untouched
  // until used).
  NullAudioBackend() {
    voices_.reserve(kHistoryLimit + kStartsInAFrame);
    playing_.reserve(kHistoryLimit + kStartsInAFrame);
  }
  VoiceId Start(const ClipRef& clip, float gain, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetGain(VoiceId voice, float gain) override;
  [[nodiscard]] bool IsPlaying(VoiceId voice) const override;
  void Update(float realSeconds) override;
  [[nodiscard]] std::string_view name() const override { return "null"; }

  [[nodiscard]] double now() const { return now_; }
  [[nodiscard]] const std::vector<NullVoice>& history() const { return voices_; }
  [[nodiscard]] const NullVoice* Find(VoiceId voice) const;
  [[nodiscard]] int playingCount() const;

 private:
  NullVoice* FindMutable(VoiceId voice);

  static constexpr std::size_t kHistoryLimit = 10000;
  static constexpr std::size_t kStartsInAFrame = 64;  // past the limit before the next Update trims

  std::vector<NullVoice> voices_;
  // Where in voices_ the ones still playing at the last Update (and those started since) are, in start
  // order: a frame's clock step looks at those, not at the thousands that have ended.
  std::vector<std::size_t> playing_;
  VoiceId nextId_ = 1;
  double now_ = 0;
};

}  // namespace engine
