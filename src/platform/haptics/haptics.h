#pragma once
// Haptics: the device that shakes in the player's hands (a game controller's rumble motors, a phone's
// vibrator). The SDL one drives whatever the platform offers (sdl_haptics.h); tests and headless runs
// use a recorder (recording_haptics.h). Game code does not call a device directly but Vibrate
// (vibrate.h), which honours the player's setting.

namespace platform::haptics {

// One buzz: `strength` from 0 (nothing) to 1 (the motors' full force), lasting `seconds`.
struct Rumble {
  float strength = 1.0f;
  float seconds = 0.2f;
};

class Haptics {
 public:
  virtual ~Haptics() = default;
  // Starts the buzz on every device that can give one, replacing a buzz still running there. Returns at
  // once; a device without motors, or none at all, is silently left out.
  virtual void Play(const Rumble& rumble) = 0;
};

}  // namespace platform::haptics
