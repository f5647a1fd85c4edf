#pragma once
// The settings of the build that the profile store needs, taken from the engine's configuration
// (assets/config.json, overridden by the data folder's config.json and command-line flags):
//
//   save.password         the password of all four save files
//   save.defaultKey       Cryptography's parameterless password (the profile store never uses it)
//   profile.EnergyGetTime minutes per regenerated energy point, a whole number above 0
//
// A missing key or a value of the wrong kind is an engine::ConfigError naming the key; no value is
// built into the code.

#include <string>

#include "engine/core/config.h"

namespace data {

struct GameConfig {
  std::string savePassword;
  std::string defaultKey;
  int energyGetTimeMinutes;
};

// Reads and checks the three values from the engine's configuration now. Throws engine::ConfigError.
[[nodiscard]] GameConfig ReadGameConfig();

// The values in use: the ones set last, else read once on first use (loading the engine's
// configuration from the assets and data folders if nobody has yet). Throws engine::ConfigError.
[[nodiscard]] const GameConfig& CurrentConfig();
void SetCurrentConfig(GameConfig config);

}  // namespace data
