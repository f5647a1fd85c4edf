/*
 * Weighs a run's rounded-up score and its coins into whole experience points.
 */
#include "run/results_experience.h"

#include <cmath>

namespace run {

int RunExperience(float score, int coins) {
  const double xp = std::ceil(static_cast<double>(score)) * 0.2 + static_cast<double>(coins) * 0.7;
  return static_cast<int>(xp);
}

}  // namespace run
