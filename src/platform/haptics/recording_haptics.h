#pragma once
// The haptics of tests and headless runs: remembers every rumble it was asked for, shakes nothing.

#include <vector>

#include "platform/haptics/haptics.h"

namespace platform::haptics {

class RecordingHaptics : public Haptics {
 public:
  void Play(const Rumble& rumble) override { plays_.push_back(rumble); }

  // Every rumble played, oldest first.
  [[nodiscard]] const std::vector<Rumble>& plays() const { return plays_; }
  void Clear() { plays_.clear(); }

 private:
  std::vector<Rumble> plays_;
};

}  // namespace platform::haptics
