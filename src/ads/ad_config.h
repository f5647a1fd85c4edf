#pragma once
// The "ads" settings of the configuration (assets/config.json, the data folder's config.json, flags):
// the identifiers the game's advert controllers use and how the SDK stand-in behaves.
//
//   "ads": { "applicationId": "...", "gameSceneRewardedUnitId": "...", "lobbyRewardedUnitId": "...",
//            "bannerUnitId": "...", "loadLatencySeconds": 1.0, "fillRate": 1.0, "videoSeconds": 5.0,
//            "seed": 1, "rewardType": "reward", "rewardAmount": 1 }

#include <string>

#include "platform/ads/ad_settings.h"

namespace ads {

struct AdConfig {
  std::string applicationId;            // shared by every advert controller
  std::string gameSceneRewardedUnitId;  // the continue video of the game scene
  std::string lobbyRewardedUnitId;      // the energy video of the lobby
  std::string bannerUnitId;             // the results banner
  platform::ads::AdSettings sdk;        // the stand-in's latency, fill rate, video length ...
};

// Reads every key above. A missing key or a value of the wrong kind (a seed that is not a whole number
// from 0 to 4294967295, a text where a number belongs) throws engine::ConfigError naming the key.
// Values of the right kind but out of range are the SDK's to refuse (MobileAds logs and replaces them);
// identifiers are checked by the SDK when it is initialised or asked to load.
[[nodiscard]] AdConfig ReadAdConfig();

}  // namespace ads
