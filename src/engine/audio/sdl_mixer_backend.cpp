#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/shared_library.h"

namespace engine {
namespace {

// SDL_mixer and its codecs (fluidsynth, jack, glib, ...) are opened only when a device is wanted, so a
// headless game never loads them. The soname is the one the -dev package's headers describe.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

struct MixerFunctions {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
};

const BoundFunctions<MixerFunctions>& Mixer() {
  static MixerFunctions table;
  static const BoundFunctions<MixerFunctions> bound =
      BindFunctions(kMixerLibrary, table, [](const SharedLibrary& library, MixerFunctions& f, std::string& error) {
        return library.Bind("Mix_OpenAudio", f.OpenAudio, error) && library.Bind("Mix_QuerySpec", f.QuerySpec, error) &&
               library.Bind("Mix_CloseAudio", f.CloseAudio, error) &&
               library.Bind("Mix_AllocateChannels", f.AllocateChannels, error) &&
               library.Bind("Mix_QuickLoad_RAW", f.QuickLoad_RAW, error) &&
               library.Bind("Mix_FreeChunk", f.FreeChunk, error) &&
               library.Bind("Mix_PlayChannelTimed", f.PlayChannelTimed, error) &&
               library.Bind("Mix_HaltChannel", f.HaltChannel, error) && library.Bind("Mix_Volume", f.Volume, error) &&
               library.Bind("Mix_Playing", f.Playing, error);
      });
  return bound;
}

// Only for a backend that exists: Open makes one only once the functions are bound.
const MixerFunctions& Mix() { return *Mixer().functions; }

constexpr int kFrequency = 44100;
constexpr int kStartChannels = 16;
constexpr int kBufferFrames = 1024;  // ~23 ms: low enough latency for a coin's ping

int MixVolume(float gain) {
  return static_cast<int>(std::lround(std::clamp(gain, 0.0F, 1.0F) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
  if (Mixer().functions == nullptr) {
    Log::Warning("No audio: SDL_mixer could not be loaded (" + Mixer().failure + "); playing silently.");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No audio: SDL audio did not start (") + SDL_GetError() +
                 "); playing silently.");
    return nullptr;
  }
  if (Mix().OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    Log::Warning(std::string("No audio: the audio device did not open (") + SDL_GetError() +
                 "); playing silently.");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix().QuerySpec(&frequency, &format, &channels);
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(frequency, format, channels));
}

SdlMixerBackend::SdlMixerBackend(int frequency, unsigned short format, int channels)
    : frequency_(frequency), format_(format), deviceChannels_(channels) {
  channelVoice_.assign(static_cast<std::size_t>(Mix().AllocateChannels(kStartChannels)), 0);
}

SdlMixerBackend::~SdlMixerBackend() {
  Mix().HaltChannel(-1);
  for (auto& [clip, chunk] : chunks_) Mix().FreeChunk(chunk.chunk);  // the PCM is ours, not the chunk's
  chunks_.clear();
  Mix().CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const ClipRef& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;

  const bool pcm16 = !clip->pcm16.empty();
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, pcm16 ? AUDIO_S16SYS : AUDIO_F32SYS, static_cast<Uint8>(clip->channels),
                        clip->sampleRate, format_, static_cast<Uint8>(deviceChannels_), frequency_) < 0) {
    Log::Error("Clip '" + clip->name + "' cannot be converted for the audio device: " + SDL_GetError());
    return nullptr;
  }
  const std::size_t bytes = pcm16 ? clip->pcm16.size() * sizeof(std::int16_t) : clip->samples.size() * sizeof(float);
  const void* source = pcm16 ? static_cast<const void*>(clip->pcm16.data()) : clip->samples.data();
  Chunk entry;
  entry.clip = clip;
  if (cvt.needed == 0) {
    // Already in the device's format: the mixer reads the clip itself (kept alive by `entry.clip`, and
    // only ever read), so a 20 s loop is not held twice.
    entry.chunk = Mix().QuickLoad_RAW(static_cast<Uint8*>(const_cast<void*>(source)), static_cast<Uint32>(bytes));
  } else {
    entry.pcm.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(entry.pcm.data(), source, bytes);
    cvt.buf = entry.pcm.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      Log::Error("Clip '" + clip->name + "' failed to convert: " + SDL_GetError());
      return nullptr;
    }
    entry.chunk = Mix().QuickLoad_RAW(entry.pcm.data(), static_cast<Uint32>(cvt.len_cvt));
  }
  if (entry.chunk == nullptr) {
    Log::Error("Clip '" + clip->name + "' could not be loaded into the mixer: " + SDL_GetError());
    return nullptr;
  }
  Mix_Chunk* chunk = entry.chunk;
  chunks_.emplace(clip.get(), std::move(entry));
  return chunk;
}

VoiceId SdlMixerBackend::Start(const ClipRef& clip, float gain, bool loop) {
  if (!clip || clip->frames() == 0) return 0;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (chunk == nullptr) return 0;

  // Pick the channel ourselves so that its volume is right before the first sample is mixed.
  int channel = FreeChannel();
  if (channel < 0) {  // every channel busy: make room rather than cut a sound off
    const int wanted = std::max(channelCount() * 2, kStartChannels);
    // Growing keeps the playing channels and their numbers, so what we know of them stays true.
    channelVoice_.resize(static_cast<std::size_t>(Mix().AllocateChannels(wanted)), 0);
    channel = FreeChannel();
  }
  if (channel >= 0) {
    Mix().Volume(channel, MixVolume(gain));
    channel = Mix().PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1);
  }
  if (channel < 0) {
    Log::Warning(std::string("A sound could not be played: ") + SDL_GetError());
    return 0;
  }
  const VoiceId id = nextId_++;
  if (static_cast<std::size_t>(channel) >= channelVoice_.size())
    channelVoice_.resize(static_cast<std::size_t>(channel) + 1, 0);
  channelVoice_[static_cast<std::size_t>(channel)] = id;
  return id;
}

int SdlMixerBackend::FreeChannel() const {
  for (std::size_t c = 0; c < channelVoice_.size(); ++c)
    if (Mix().Playing(static_cast<int>(c)) == 0) return static_cast<int>(c);
  return -1;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void SdlMixerBackend::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix().HaltChannel(channel);
  channelVoice_[static_cast<std::size_t>(channel)] = 0;
}

void SdlMixerBackend::SetGain(VoiceId voice, float gain) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix().Volume(channel, MixVolume(gain));
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix().Playing(channel) != 0;
}

void SdlMixerBackend::Update(float /*realSeconds*/) {
  // A channel whose sound ran out is free for SDL_mixer's next Play; forget its voice so a later voice
  // on the same channel is not mistaken for it.
  for (std::size_t c = 0; c < channelVoice_.size(); ++c) {
    if (channelVoice_[c] != 0 && Mix().Playing(static_cast<int>(c)) == 0) channelVoice_[c] = 0;
  }
}

bool UseSdlAudioDevice(AudioSystem& system) {
  std::unique_ptr<SdlMixerBackend> device = SdlMixerBackend::Open();
  if (!device) return false;
  system.SetBackend(std::move(device));
  return true;
}

}  // namespace engine
