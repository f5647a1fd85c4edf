/*
 * Makes the effects from a table and the two music loops, and keeps one shared set of them for the
 * process. The first Prepare stores the effects before it returns and leaves the full bank in a
 * shared future, which a separate thread fills for audible sound and the calling thread fills for
 * silence. The accessors call Prepare themselves, so whichever runs first starts the work; they
 * differ in whether they need the music and whether they wait for it.
 */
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

// A local static is built on first use, and the language makes that thread-safe. Its destruction
// at exit waits for a music thread still running, because the last future from std::async blocks.
Made& State() {
  static Made made;
  return made;
}

}  // namespace

namespace {

namespace fx = sound_effects;
namespace track = track_sounds;

// Each effect: where the bank keeps it, its clip's name and length (what a silent stand-in needs) and
// its recipe.
struct Effect {
  // A pointer to member, so that one loop can fill a different field for each row.
  ClipRef SoundBank::*clip;
  const char* name;
  double seconds;
  ClipRef (*synthesize)(int sampleRate);
};

// The name in a row must repeat the one its recipe gives the clip, or Find would answer
// differently for silent and audible banks. The lambdas capture nothing, so they convert to the
// plain function pointer.
constexpr Effect kEffects[] = {
    {&SoundBank::laneSwishLeft, "LaneSwishLeft", fx::kLaneSwishSeconds,
     [](int r) { return fx::LaneSwish(false, r); }},
    {&SoundBank::laneSwishRight, "LaneSwishRight", fx::kLaneSwishSeconds,
     [](int r) { return fx::LaneSwish(true, r); }},
    {&SoundBank::jump, "Jump", fx::kJumpSeconds, fx::Jump},
    {&SoundBank::coin, "Coin", fx::kCoinSeconds, fx::Coin},
    {&SoundBank::item, "Item", fx::kItemSeconds, fx::Item},
    {&SoundBank::crash, "Crash", fx::kCrashSeconds, fx::Crash},
    {&SoundBank::breakSound, "Break", fx::kBreakSeconds, fx::Break},
    {&SoundBank::buttonClick, "ButtonClick", fx::kButtonClickSeconds, fx::ButtonClick},
    {&SoundBank::land, "Land", track::kLandSeconds, track::Land},
    {&SoundBank::slide, "Slide", track::kSlideSeconds, track::Slide},
    {&SoundBank::roverHum, "RoverHum", track::kRoverHumSeconds, track::RoverHum},
    {&SoundBank::boulderRumble, "BoulderRumble", track::kBoulderRumbleSeconds, track::BoulderRumble},
};

}  // namespace

SoundBank SoundBank::SynthesizeEffects(int sampleRate, Sound sound) {
  SoundBank bank;
  for (const Effect& e : kEffects)
    bank.*e.clip =
        sound == Sound::Silent ? synth::SilentClip(e.name, e.seconds, sampleRate) : e.synthesize(sampleRate);
  return bank;
}

SoundBank SoundBank::Synthesize(int sampleRate, Sound sound) {
  SoundBank bank = SynthesizeEffects(sampleRate, sound);
  AddMusic(bank, sampleRate, sound);
  return bank;
}

void SoundBank::Prepare(Sound sound) {
  Made& made = State();
  // Concurrent callers wait here until the first has finished, so both `effects` and `whole` are
  // set whenever Prepare returns.
  std::call_once(made.started, [&made, sound] {
    made.effects = SynthesizeEffects(kSampleRate, sound);
    if (sound == Sound::Silent) {
      // A promise fulfilled on the spot gives silence the same kind of future, so IfReady and Get
      // need no case for it.
      std::promise<SoundBank> silent;
      SoundBank bank = made.effects;
      AddMusic(bank, kSampleRate, sound);
      silent.set_value(std::move(bank));
      made.whole = silent.get_future().share();
      return;
    }
    // The thread works on its own copy, since others may be reading `made.effects` meanwhile. The
    // async policy matters: a deferred task would never report ready to the poll in IfReady.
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
  // A zero timeout only polls. The pointer leads into the future's shared state, which the static
  // keeps alive.
  return whole.wait_for(std::chrono::seconds(0)) == std::future_status::ready ? &whole.get() : nullptr;
}

const SoundBank& SoundBank::Get() {
  Prepare();
  return State().whole.get();
}

// Collects the names it passes for the error line. Null clips are skipped, so a search for music
// in the Effects bank fails.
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
