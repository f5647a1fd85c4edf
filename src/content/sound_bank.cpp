#include "content/sound_bank.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <array>
#include <chrono>
#include <future>
#include <mutex>
#include <string>

#include "content/music.h"
#include "content/run_music.h"
#include "content/sound_effects.h"
#include "content/track_sounds.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace content {

using engine::ClipRef;
using engine::Log;
namespace synth = engine::synth;

namespace {

constexpr int kSampleRate = 44100;

void AddMusic(SoundBank& bank, int sampleRate, SoundBank::Sound sound) {
  const bool audible = sound == SoundBank::Sound::Audible;
  bank.musicLoop = audible ? SynthesizeMusicLoop(sampleRate) : SilentMusicLoop(sampleRate);
  bank.runMusicLoop = audible ? SynthesizeRunMusicLoop(sampleRate) : SilentRunMusicLoop(sampleRate);
}

struct Made {
  std::once_flag started;
  SoundBank effects;  // written once, inside `started`
  std::shared_future<SoundBank> whole;
};

Made& State() {
  static Made made;
  return made;
}

}  // namespace

SoundBank SoundBank::SynthesizeEffects(int sampleRate, Sound sound) {
  if (sound == Sound::Silent) return SilentEffects(sampleRate);
  SoundBank bank;
  bank.laneSwishLeft = sound_effects::LaneSwish(false, sampleRate);
  bank.laneSwishRight = sound_effects::LaneSwish(true, sampleRate);
  bank.jump = sound_effects::Jump(sampleRate);
  bank.coin = sound_effects::Coin(sampleRate);
  bank.item = sound_effects::Item(sampleRate);
  bank.crash = sound_effects::Crash(sampleRate);
  bank.breakSound = sound_effects::Break(sampleRate);
  bank.buttonClick = sound_effects::ButtonClick(sampleRate);
  bank.land = track_sounds::Land(sampleRate);
  bank.slide = track_sounds::Slide(sampleRate);
  bank.roverHum = track_sounds::RoverHum(sampleRate);
  bank.boulderRumble = track_sounds::BoulderRumble(sampleRate);
  return bank;
}

SoundBank SoundBank::SilentEffects(int sampleRate) {
  namespace fx = sound_effects;
  namespace track = track_sounds;
  using synth::SilentClip;
  SoundBank bank;
  bank.laneSwishLeft = SilentClip("LaneSwishLeft", fx::kLaneSwishSeconds, sampleRate);
  bank.laneSwishRight = SilentClip("LaneSwishRight", fx::kLaneSwishSeconds, sampleRate);
  bank.jump = SilentClip("Jump", fx::kJumpSeconds, sampleRate);
  bank.coin = SilentClip("Coin", fx::kCoinSeconds, sampleRate);
  bank.item = SilentClip("Item", fx::kItemSeconds, sampleRate);
  bank.crash = SilentClip("Crash", fx::kCrashSeconds, sampleRate);
  bank.breakSound = SilentClip("Break", fx::kBreakSeconds, sampleRate);
  bank.buttonClick = SilentClip("ButtonClick", fx::kButtonClickSeconds, sampleRate);
  bank.land = SilentClip("Land", track::kLandSeconds, sampleRate);
  bank.slide = SilentClip("Slide", track::kSlideSeconds, sampleRate);
  bank.roverHum = SilentClip("RoverHum", track::kRoverHumSeconds, sampleRate);
  bank.boulderRumble = SilentClip("BoulderRumble", track::kBoulderRumbleSeconds, sampleRate);
  return bank;
}

SoundBank SoundBank::Synthesize(int sampleRate, Sound sound) {
  SoundBank bank = SynthesizeEffects(sampleRate, sound);
  AddMusic(bank, sampleRate, sound);
  return bank;
}

void SoundBank::Prepare(Sound sound) {
  Made& made = State();
  std::call_once(made.started, [&made, sound] {
    made.effects = SynthesizeEffects(kSampleRate, sound);
    if (sound == Sound::Silent) {
      std::promise<SoundBank> silent;
      SoundBank bank = made.effects;
      AddMusic(bank, kSampleRate, sound);
      silent.set_value(std::move(bank));
      made.whole = silent.get_future().share();
      return;
    }
    made.whole = std::async(std::launch::async, [bank = made.effects]() mutable {
                   AddMusic(bank, kSampleRate, Sound::Audible);
#if defined(__GLIBC__)
                   // The synthesis leaves this thread's heap with megabytes of freed small blocks that
                   // nothing else allocates from; their pages go back to the system now.
                   malloc_trim(0);
#endif
                   return bank;
                 }).share();
  });
}

const SoundBank& SoundBank::Effects() {
  Prepare();
  return State().effects;
}

const SoundBank* SoundBank::IfReady() {
  Prepare();
  const std::shared_future<SoundBank>& whole = State().whole;
  return whole.wait_for(std::chrono::seconds(0)) == std::future_status::ready ? &whole.get() : nullptr;
}

const SoundBank& SoundBank::Get() {
  Prepare();
  return State().whole.get();
}

ClipRef SoundBank::Find(std::string_view name) const {
  const std::array<const ClipRef*, 14> all = {&laneSwishLeft, &laneSwishRight, &jump,     &coin,
                                              &item,          &crash,          &breakSound, &buttonClick,
                                              &land,          &slide,          &roverHum,   &boulderRumble,
                                              &musicLoop,     &runMusicLoop};
  std::string known;
  for (const ClipRef* clip : all) {
    if (*clip && (*clip)->name == name) return *clip;
    if (*clip) known += (known.empty() ? "" : ", ") + (*clip)->name;
  }
  Log::Error("No sound clip named '" + std::string(name) + "'; the clips are " + known + ".");
  return nullptr;
}

}  // namespace content
