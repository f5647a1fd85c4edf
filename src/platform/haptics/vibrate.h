#pragma once
// The game's one way to make the player's device buzz: Vibrate, through the haptics installed for the
// process, while the player's "Vibration" setting is on. Nothing is installed until the game installs
// a device (the executable puts in the SDL one when it opens its window), so a test or a tool that
// installs none vibrates nothing. Main thread only.
//
//   platform::haptics::Vibrate({0.9f, 0.35f});   // a crash

#include <memory>

#include "platform/haptics/haptics.h"

namespace platform::haptics {

// Plays the rumble on the installed haptics, if any and if vibration is on; otherwise does nothing.
void Vibrate(const Rumble& rumble);

// Makes `haptics` the one Vibrate uses and returns the one it replaces (null: none was installed).
// Null leaves the process without haptics.
std::unique_ptr<Haptics> InstallHaptics(std::unique_ptr<Haptics> haptics);

// The player's setting; on until set.
void SetVibrationEnabled(bool on);
[[nodiscard]] bool VibrationEnabled();

}  // namespace platform::haptics
