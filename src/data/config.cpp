/*
 * Reads and checks the profile store's settings and keeps one copy for the whole process.
 * CurrentConfig fills that copy on first use unless SetCurrentConfig has already done so.
 */
#include "data/config.h"

#include <memory>

#include "engine/core/paths.h"

namespace data {
namespace {

std::string NonEmpty(const std::string& key) {
  std::string value = engine::Config::String(key);
  if (value.empty()) throw engine::ConfigError("the configuration value '" + key + "' must not be empty");
  return value;
}

std::unique_ptr<GameConfig>& Current() {
  static std::unique_ptr<GameConfig> current;
  return current;
}

}  // namespace

GameConfig ReadGameConfig() {
  GameConfig config;
  config.savePassword = NonEmpty("save.password");
  config.defaultKey = NonEmpty("save.defaultKey");
  config.energyGetTimeMinutes = engine::Config::Int("profile.EnergyGetTime");
  if (config.energyGetTimeMinutes <= 0)
    throw engine::ConfigError("the configuration value 'profile.EnergyGetTime' must be minutes above 0");
  return config;
}

const GameConfig& CurrentConfig() {
  if (!Current()) {
    if (!engine::Config::Loaded())
      engine::Config::Load(engine::Paths::AssetsFolder() + "/config.json",
                           engine::Paths::DataFolder() + "/config.json");
    // ReadGameConfig finishes before the assignment, so a throw leaves the slot empty and the next
    // call tries again.
    Current() = std::make_unique<GameConfig>(ReadGameConfig());
  }
  return *Current();
}

void SetCurrentConfig(GameConfig config) {
  // This destroys the previous object, so a reference obtained earlier from CurrentConfig must not
  // be used afterwards.
  Current() = std::make_unique<GameConfig>(std::move(config));
}

}  // namespace data
