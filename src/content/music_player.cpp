/*
 * Gives an object a looping music source and, if its clip is not made yet, a component that asks
 * again on each update until the clip arrives, then hands it over and switches itself off.
 */
#include "content/music_player.h"

#include "content/sound_bank.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace content {

void MusicPlayer::Update() {
  engine::ClipRef clip = loop_();
  if (!clip) return;
  if (auto* source = gameObject().GetComponent<engine::AudioSource>()) {
    source->SetClip(std::move(clip));
    if (source->enabled()) source->Play();
  }
  SetEnabled(false);
}

engine::ClipRef MusicIfReady(MusicLoop loop) {
  const SoundBank* bank = SoundBank::IfReady();
  if (bank == nullptr) return nullptr;
  return loop == MusicLoop::Lobby ? bank->musicLoop : bank->runMusicLoop;
}

engine::AudioSource& AddMusic(engine::GameObject& object, MusicLoop loop) {
  return AddMusic(object, [loop] { return MusicIfReady(loop); });
}

engine::AudioSource& AddMusic(engine::GameObject& object, MusicPlayer::ClipSource loop) {
  engine::ClipRef now = loop();
  // Taken before `now` is moved from on the next line, after which it can no longer tell.
  const bool waiting = !now;
  auto& source = object.AddComponent<engine::AudioSource>(std::move(now), engine::AudioGroup::Music, true, true);
  if (waiting) object.AddComponent<MusicPlayer>(std::move(loop));
  return source;
}

}  // namespace content
