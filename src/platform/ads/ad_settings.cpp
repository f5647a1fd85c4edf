/*
 * Turns settings as given into settings that can be used. CheckAdSettings works on a copy: four
 * numbers go through Keep, which leaves a good value alone or puts in the default and adds a line
 * to the problem list, and an empty reward type is handled the same way. Nothing is thrown or
 * logged here; the list goes back to the caller.
 */
#include "platform/ads/ad_settings.h"

#include <cmath>

namespace platform::ads {

namespace {

template <class Valid>
void Keep(double& value, double fallback, const char* key, const char* range, Valid valid,
          std::vector<std::string>& problems) {
  // isfinite is needed as well as the range, since infinity would pass a test such as v >= 0. A
  // fillRate of 1.5 is finite but fails v <= 1, so it becomes 1.0.
  if (std::isfinite(value) && valid(value)) return;
  problems.push_back(std::string("ads.") + key + " must be " + range + "; using " +
                     std::to_string(fallback) + " instead");
  value = fallback;
}

}  // namespace

CheckedAdSettings CheckAdSettings(const AdSettings& settings) {
  const AdSettings defaults;
  CheckedAdSettings checked{settings, {}};
  AdSettings& s = checked.settings;
  Keep(s.loadLatencySeconds, defaults.loadLatencySeconds, "loadLatencySeconds", "0 or more seconds",
       [](double v) { return v >= 0; }, checked.problems);
  Keep(s.fillRate, defaults.fillRate, "fillRate", "between 0 and 1",
       [](double v) { return v >= 0 && v <= 1; }, checked.problems);
  Keep(s.videoSeconds, defaults.videoSeconds, "videoSeconds", "more than 0 seconds",
       [](double v) { return v > 0; }, checked.problems);
  Keep(s.rewardAmount, defaults.rewardAmount, "rewardAmount", "0 or more",
       [](double v) { return v >= 0; }, checked.problems);
  if (s.rewardType.empty()) {
    checked.problems.push_back("ads.rewardType must not be empty; using \"" + defaults.rewardType +
                               "\" instead");
    s.rewardType = defaults.rewardType;
  }
  return checked;
}

}  // namespace platform::ads
