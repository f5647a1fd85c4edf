#pragma once
// How the advertising SDK stand-in behaves: the "ads" settings of assets/config.json.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::ads {

struct AdSettings {
  double loadLatencySeconds = 1.0;  // = 1.0: real time a load takes on the SDK's thread
  double fillRate = 1.0;            // = 1.0: chance that a load gets an advert, 0 to 1
  double videoSeconds = 5.0;        // = 5.0: length of a rewarded video, real time
  std::uint32_t seed = 1;           // = 1: seeds the fill draws, so a seed replays the same fills
  std::string rewardType = "reward";  // what a watched video pays, as the advert server would say
  double rewardAmount = 1;            // = 1
  // Not a setting of the file: headless runs count the latency and the video in the frames' time
  // (MobileAds::Tick) instead of real time, so that a seed plays the same game on any machine.
  bool frameTime = false;
};

// The settings made usable: every value out of range is replaced by its default and named in
// `problems` (one line each, saying what was wrong and what is used instead). Nothing else changes.
struct CheckedAdSettings {
  AdSettings settings;
  std::vector<std::string> problems;
};
[[nodiscard]] CheckedAdSettings CheckAdSettings(const AdSettings& settings);

}  // namespace platform::ads
