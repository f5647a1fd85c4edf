/*
 * Keeps the process's one haptics device and its on/off switch in function-local statics, which
 * are made at first use and so do not depend on the order of static initialisation.
 */
#include "platform/haptics/vibrate.h"

#include <utility>

namespace platform::haptics {

namespace {

std::unique_ptr<Haptics>& Installed() {
  static std::unique_ptr<Haptics> installed;
  return installed;
}

bool& Enabled() {
  static bool enabled = true;
  return enabled;
}

}  // namespace

void Vibrate(const Rumble& rumble) {
  if (!Enabled() || !Installed()) return;
  Installed()->Play(rumble);
}

std::unique_ptr<Haptics> InstallHaptics(std::unique_ptr<Haptics> haptics) {
  // After the swap the parameter owns the previous device, which goes to the caller.
  std::swap(Installed(), haptics);
  return haptics;
}

void SetVibrationEnabled(bool on) { Enabled() = on; }

bool VibrationEnabled() { return Enabled(); }

}  // namespace platform::haptics
