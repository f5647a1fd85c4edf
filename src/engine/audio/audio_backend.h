#pragma once
// AudioBackend: where voices are actually played. Each Start makes a new, independent voice, so any
// number of voices of one clip overlap; a voice ends when its clip ends (unless looping) or on Stop.
//
// Gains are linear and final (source volume × group gain); a back end clamps them to what its device
// can do. All calls are made from the main loop.

#include <cstdint>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = std::uint64_t;  // 0 is never a voice

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts a voice; 0 if it could not be played (the reason is logged once by the back end).
  virtual VoiceId Start(const ClipRef& clip, float gain, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;  // harmless for a voice that ended
  virtual void SetGain(VoiceId voice, float gain) = 0;
  [[nodiscard]] virtual bool IsPlaying(VoiceId voice) const = 0;
  // Once per frame with the frame's real duration.
  virtual void Update(float realSeconds) = 0;
  [[nodiscard]] virtual std::string_view name() const = 0;
};

}  // namespace engine
