/*
 * Checks how the game's settings are read from the engine's shared configuration. Each test first
 * fills that configuration, from the shipped file or from a JSON literal, because ReadGameConfig
 * takes no arguments.
 */
#include "data/config.h"

#include <gtest/gtest.h>

#include "engine/core/paths.h"

namespace {

TEST(GameConfig, TheShippedFileHoldsTheDocumentedDefaults) {
  engine::Config::Load(engine::Paths::AssetsFolder() + "/config.json");
  const data::GameConfig config = data::ReadGameConfig();
  EXPECT_EQ(config.savePassword, "tulipbed");
  EXPECT_EQ(config.defaultKey.size(), 11u);
  EXPECT_EQ(config.energyGetTimeMinutes, 10);
}

TEST(GameConfig, MissingOrWrongValuesAreAClearErrorNamingTheKey) {
  // An empty password counts as an error just like a missing one. The energy period must be a
  // whole number above zero, so both 0 and 2.5 are refused.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"profile":{"EnergyGetTime":10}})", "save.password"},
      {R"({"save":{"password":"","defaultKey":"k"},"profile":{"EnergyGetTime":10}})", "save.password"},
      {R"({"save":{"password":"p","defaultKey":7},"profile":{"EnergyGetTime":10}})", "save.defaultKey"},
      {R"({"save":{"password":"p","defaultKey":"k"},"profile":{"EnergyGetTime":0}})",
       "profile.EnergyGetTime"},
      {R"({"save":{"password":"p","defaultKey":"k"},"profile":{"EnergyGetTime":2.5}})",
       "profile.EnergyGetTime"},
      {R"({"save":{"password":"p","defaultKey":"k"}})", "profile.EnergyGetTime"},
  };
  for (const auto& [text, named] : cases) {
    engine::Config::Set(nlohmann::json::parse(text));
    try {
      (void)data::ReadGameConfig();
      ADD_FAILURE() << "accepted " << text;
    } catch (const engine::ConfigError& error) {
      // Looks for the key anywhere in the message, so the wording around it may change freely.
      EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
    }
  }
}

}  // namespace
