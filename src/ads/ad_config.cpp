/*
 * Fills an AdConfig with one lookup per field, so the first key whose read throws ends the whole
 * call and no half-filled config is returned. The seed goes through a reader of its own, which
 * adds a range check.
 */
#include "ads/ad_config.h"

#include <cstdint>
#include <limits>

#include "engine/core/config.h"

namespace ads {

namespace {

std::uint32_t ReadSeed(const std::string& path) {
  const nlohmann::json& value = engine::Config::Value(path);
  // A signed value is taken only when it is not negative, so the conversion to unsigned cannot
  // wrap. A fraction, or 1.0, matches neither test and reaches the throw.
  if (value.is_number_unsigned() ||
      (value.is_number_integer() && value.get<std::int64_t>() >= 0)) {
    const auto seed = value.get<std::uint64_t>();
    // Compared at 64 bits before narrowing: 4294967296 would otherwise turn into 0.
    if (seed <= std::numeric_limits<std::uint32_t>::max()) return static_cast<std::uint32_t>(seed);
  }
  throw engine::ConfigError("the configuration value '" + path +
                            "' must be a whole number from 0 to 4294967295");
}

}  // namespace

AdConfig ReadAdConfig() {
  using engine::Config;
  AdConfig config;
  config.applicationId = Config::String("ads.applicationId");
  config.gameSceneRewardedUnitId = Config::String("ads.gameSceneRewardedUnitId");
  config.lobbyRewardedUnitId = Config::String("ads.lobbyRewardedUnitId");
  config.bannerUnitId = Config::String("ads.bannerUnitId");
  config.sdk.loadLatencySeconds = Config::Number("ads.loadLatencySeconds");
  config.sdk.fillRate = Config::Number("ads.fillRate");
  config.sdk.videoSeconds = Config::Number("ads.videoSeconds");
  config.sdk.seed = ReadSeed("ads.seed");
  config.sdk.rewardType = Config::String("ads.rewardType");
  config.sdk.rewardAmount = Config::Number("ads.rewardAmount");
  return config;
}

}  // namespace ads
