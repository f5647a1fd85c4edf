/*
 * Sends a rumble to the attached game controllers first and turns to a separate haptic device only
 * when none of them accepted it. Controllers are looked for again at each rumble that gets that
 * far, while the haptic device is searched for once and then kept. Each SDL subsystem has a flag
 * telling whether it started, and a path whose subsystem did not start is skipped.
 */
#include "platform/haptics/sdl_haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform::haptics {

namespace {

std::uint16_t MotorLevel(float strength) {
  // Maps 0 to 1 onto SDL's full 16-bit motor range: 0.5 becomes 32768, and anything above 1 stays
  // at 65535.
  return static_cast<std::uint16_t>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF));
}

std::uint32_t Milliseconds(float seconds) {
  // Caps a buzz at ten seconds: 0.35 gives 350 ms, 60 gives 10000 ms.
  return static_cast<std::uint32_t>(std::lround(std::clamp(seconds, 0.0f, 10.0f) * 1000.0f));
}

}  // namespace

SdlHaptics::SdlHaptics() {
  controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  hapticStarted_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
}

SdlHaptics::~SdlHaptics() {
  // The handles belong to the subsystems, so they are closed before those are quit.
  CloseAll();
  if (hapticStarted_ && SDL_WasInit(SDL_INIT_HAPTIC) != 0) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  if (controllersStarted_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::CloseAll() {
  // After SDL_Quit every handle is gone already: closing one again would touch freed memory.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0)
    for (const auto& entry : controllers_) SDL_GameControllerClose(entry.second);
  controllers_.clear();
  if (device_ != nullptr && SDL_WasInit(SDL_INIT_HAPTIC) != 0) SDL_HapticClose(device_);
  device_ = nullptr;
}

void SdlHaptics::Play(const Rumble& rumble) {
  // An empty rumble returns here, so it does not cut short one still running.
  if (rumble.strength <= 0.0f || rumble.seconds <= 0.0f) return;
  const std::uint32_t ms = Milliseconds(rumble.seconds);
  if (RumbleControllers(MotorLevel(rumble.strength), ms)) return;
  (void)RumbleDevice(std::clamp(rumble.strength, 0.0f, 1.0f), ms);
}

void SdlHaptics::FindControllers() {
  // Detached controllers go first; one plugged in again has a new instance id and is opened afresh
  // below.
  std::erase_if(controllers_, [](const auto& entry) {
    if (SDL_GameControllerGetAttached(entry.second) == SDL_TRUE) return false;
    SDL_GameControllerClose(entry.second);
    return true;
  });
  const int joysticks = SDL_NumJoysticks();
  for (int i = 0; i < joysticks; ++i) {
    if (SDL_IsGameController(i) != SDL_TRUE) continue;
    // The index i can shift as devices come and go, but the instance id stays with a connection,
    // so it tells whether a controller is already held.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    const bool held = std::any_of(controllers_.begin(), controllers_.end(), [id](const auto& e) { return e.first == id; });
    if (held) continue;
    if (SDL_GameController* controller = SDL_GameControllerOpen(i)) controllers_.emplace_back(id, controller);
  }
}

bool SdlHaptics::RumbleControllers(std::uint16_t strength, std::uint32_t ms) {
  if (!controllersStarted_) return false;
  FindControllers();
  bool played = false;
  // The call stands left of the ||, so each controller is rumbled even after an earlier one
  // succeeded.
  for (const auto& entry : controllers_)
    played = SDL_GameControllerRumble(entry.second, strength, strength, ms) == 0 || played;
  return played;
}

bool SdlHaptics::RumbleDevice(float strength, std::uint32_t ms) {
  if (!hapticStarted_) return false;
  if (device_ == nullptr && !deviceLookedFor_) {
    // Looked for once: a phone's vibrator does not come and go.
    deviceLookedFor_ = true;
    const int count = SDL_NumHaptics();
    for (int i = 0; i < count && device_ == nullptr; ++i) {
      SDL_Haptic* haptic = SDL_HapticOpen(i);
      if (haptic == nullptr) continue;
      // SDL needs the rumble set up before it can be played. A device that fails here is closed
      // and the next one tried.
      if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
        device_ = haptic;
      } else {
        SDL_HapticClose(haptic);
      }
    }
  }
  return device_ != nullptr && SDL_HapticRumblePlay(device_, strength, ms) == 0;
}

}  // namespace platform::haptics
