#pragma once
// SdlHaptics: the player's real devices, through SDL. Every game controller with rumble motors buzzes
// (SDL_GameControllerRumble, both motors at the rumble's strength); when no controller took the rumble,
// the first haptic device that can rumble does (SDL_HapticRumblePlay: a phone's vibrator). A device
// plugged in after start-up is found at the next rumble; one unplugged is let go.
//
// It starts SDL's game controller and haptic subsystems itself (SDL counts their users) and opens its
// own handles (SDL shares them with the input source's). It may outlive SDL_Quit: it then lets go of
// nothing, SDL having closed everything already.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/haptics/haptics.h"

struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;
struct _SDL_Haptic;
typedef struct _SDL_Haptic SDL_Haptic;

namespace platform::haptics {

class SdlHaptics : public Haptics {
 public:
  SdlHaptics();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  void Play(const Rumble& rumble) override;

  // The game controllers held open (after the last rumble looked for them).
  [[nodiscard]] std::size_t controllerCount() const { return controllers_.size(); }

 private:
  void FindControllers();
  bool RumbleControllers(std::uint16_t strength, std::uint32_t ms);
  bool RumbleDevice(float strength, std::uint32_t ms);
  void CloseAll();

  bool controllersStarted_ = false;
  bool hapticStarted_ = false;
  std::vector<std::pair<std::int32_t, SDL_GameController*>> controllers_;  // by joystick instance id
  SDL_Haptic* device_ = nullptr;
  bool deviceLookedFor_ = false;
};

}  // namespace platform::haptics
