#pragma once
// The wall clock the energy timer reads: local date and time, running on while the game is closed.
// The profile store takes it as a setting so tests (and a future server-time source) can put their own.

#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/core/time.h"

namespace data {

using WallTime = std::chrono::system_clock::time_point;

class WallClock {
 public:
  virtual ~WallClock() = default;
  [[nodiscard]] virtual WallTime Now() const = 0;
};

// The device's clock.
class SystemWallClock final : public WallClock {
 public:
  [[nodiscard]] WallTime Now() const override { return std::chrono::system_clock::now(); }
};

// A clock that starts at a given moment and then runs on the engine's frame time (unscaled): for a
// recorded or replayed session, whose every frame must read the same times however fast it runs.
class FrameWallClock final : public WallClock {
 public:
  FrameWallClock(std::int64_t startMs, const engine::Clock& frames) : start_(std::chrono::milliseconds(startMs)), frames_(frames) {}
  [[nodiscard]] WallTime Now() const override {
    const auto since = std::chrono::duration_cast<WallTime::duration>(std::chrono::duration<double>(frames_.unscaledTime));
    return start_ + since;
  }

 private:
  WallTime start_;
  const engine::Clock& frames_;
};

}  // namespace data
