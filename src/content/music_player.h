#pragma once
// The scenes' music, started when it is made: the lobby and the run build their music source at once,
// and the loop begins playing in the first frame after the sound bank's music thread has made it (at
// once when it already has). No scene build or frame waits for the synthesis.
//
//   content::AddMusic(e.CreateObject("LobbyBGM"), content::MusicLoop::Lobby);
//
// MusicPlayer is the waiting part: while its clip source gives null, it does nothing; once it gives a
// clip, it puts it into its object's AudioSource, plays it there (if the source is on) and turns itself
// off. Whatever was set on the source meanwhile (its volume, say) stays.

#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace content {

enum class MusicLoop { Lobby, Run };

class MusicPlayer : public engine::Behaviour {
 public:
  using ClipSource = std::function<engine::ClipRef()>;
  explicit MusicPlayer(ClipSource loop) : loop_(std::move(loop)) {}

  void Update() override;

 private:
  ClipSource loop_;
};

// The sound bank's loop, or null while its music is being made.
[[nodiscard]] engine::ClipRef MusicIfReady(MusicLoop loop);

// A looping music source on `object` (the mixer's BGM group, playing whenever it is enabled) and, until
// the loop is made, the MusicPlayer that starts it.
engine::AudioSource& AddMusic(engine::GameObject& object, MusicLoop loop);
engine::AudioSource& AddMusic(engine::GameObject& object, MusicPlayer::ClipSource loop);

}  // namespace content
