#include <algorithm>
#include <cmath>
#include <limits>

#include "data/data_manager.h"

namespace data {

void DataManeger::AddEnergy(int amount) {
  Energy = std::min(SaturatingAdd(Energy, amount), MaxEnergy);
}

int DataManeger::GetLevel() {
  MaxXP = CalculationMaxXP(Level);
  return Level;
}

int DataManeger::CalculationMaxXP(int aLevel) {
  // The curve is defined in single precision; the square wraps like the 32-bit int it is.
  const auto square =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(aLevel) * static_cast<std::uint32_t>(aLevel));
  const float needed = static_cast<float>(square) * 2.7f + 50.0f;
  // Past level 28,200 or so the requirement no longer fits an int: it stays at the largest one.
  if (needed >= 2147483648.0f) return std::numeric_limits<int>::max();
  return static_cast<int>(std::nearbyint(needed));  // the default rounding mode: to nearest, ties to even
}

void DataManeger::AddXP(int amount) {
  XP = SaturatingAdd(XP, amount);
  // MaxXP is above 0 on the curve's 32-bit range; past it (or at the last level) never loop for ever.
  while (XP >= MaxXP && MaxXP > 0 && Level < std::numeric_limits<int>::max()) {
    Level += 1;
    XP -= MaxXP;
    MaxXP = CalculationMaxXP(Level);
  }
}

}  // namespace data
