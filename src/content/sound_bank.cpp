#include "content/sound_bank.h"

#include <array>
#include <future>
#include <mutex>
#include <string>

#include "content/music.h"
#include "content/run_music.h"
#include "content/sound_effects.h"
#include "content/track_sounds.h"
#include "engine/core/log.h"

namespace content {

using engine::ClipRef;
using engine::Log;

SoundBank SoundBank::Synthesize(int sampleRate) {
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
  bank.musicLoop = SynthesizeMusicLoop(sampleRate);
  bank.runMusicLoop = SynthesizeRunMusicLoop(sampleRate);
  return bank;
}

namespace {

std::shared_future<SoundBank>& Synthesised() {
  static std::shared_future<SoundBank> bank;
  return bank;
}

}  // namespace

void SoundBank::Prepare() {
  static std::once_flag started;
  std::call_once(started, [] { Synthesised() = std::async(std::launch::async, [] { return Synthesize(); }).share(); });
}

const SoundBank& SoundBank::Get() {
  Prepare();
  return Synthesised().get();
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
