#pragma once
// Profile arithmetic that stops at the limits of int instead of wrapping: a player with 2^31-1 coins
// who earns more keeps 2^31-1, never about -2.1 billion.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace data {

[[nodiscard]] constexpr int SaturatingAdd(int a, std::int64_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + std::clamp<std::int64_t>(b, -(1LL << 32), 1LL << 32);
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace data
