#pragma once
// The wall clock the energy timer reads: local date and time, running on while the game is closed.
// The profile store takes it as a setting so tests (and a future server-time source) can put their own.

#include <chrono>
#include <memory>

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

}  // namespace data
