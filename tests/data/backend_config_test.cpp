// The "backend" section of the configuration: the shipped defaults reach the server that
// scripts/backend-up starts, and a broken section is a clear error naming the key.

#include "data/backend_config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/config.h"
#include "engine/core/paths.h"

namespace {

TEST(BackendConfig, TheShippedFileNamesTheEmbeddedBackEndAndTheDeploymentsIds) {
  // Comes before the settings are read, because they are expected to carry this data folder.
  ASSERT_TRUE(engine::Paths::SetDataFolder(std::filesystem::temp_directory_path().string()));
  engine::Config::Load(engine::Paths::AssetsFolder() + "/config.json");
  const auto settings = data::ReadBackendSettings();
  EXPECT_EQ(settings.backend, "embedded");
  EXPECT_EQ(settings.appId, platform::backend::kDefaultAppId);
  EXPECT_EQ(settings.clientKey, platform::backend::kDefaultClientKey);
  EXPECT_GT(settings.connectTimeoutMs, 0);
  EXPECT_GT(settings.totalTimeoutMs, settings.connectTimeoutMs);
  EXPECT_EQ(settings.dataFolder, engine::Paths::DataFolder());
  EXPECT_FALSE(platform::backend::KindOf(settings).error);

  // What --backend does.
  engine::Config::Override("backend.url", "http://127.0.0.1:1337/parse");
  // Read again after the override, so that the new address and not the value from the file decides
  // the kind of back end.
  const auto parse = data::ReadBackendSettings();
  EXPECT_EQ(platform::backend::KindOf(parse).value, platform::backend::BackendKind::ParseRest);
}

TEST(BackendConfig, AMissingOrWrongValueIsAnErrorNamingTheKey) {
  // Each document is paired with the key its error must name. The empty one lacks all the keys,
  // yet backend.url is the one expected. A number given as text, such as "5", is refused rather
  // than converted, and caFile is refused when it is not of the right type.
  const std::pair<const char*, const char*> cases[] = {
      {R"({})", "backend.url"},
      {R"({"backend":{"url":7}})", "backend.url"},
      {R"({"backend":{"url":"embedded","clientKey":"k","connectTimeoutMs":1,"totalTimeoutMs":2}})",
       "backend.appId"},
      {R"({"backend":{"url":"embedded","appId":"a","clientKey":"k","connectTimeoutMs":"5","totalTimeoutMs":2}})",
       "backend.connectTimeoutMs"},
      {R"({"backend":{"url":"embedded","appId":"a","clientKey":"k","connectTimeoutMs":1,"totalTimeoutMs":2,
           "caFile":false}})",
       "backend.caFile"},
  };
  for (const auto& [text, named] : cases) {
    // Parsed outside the try block, so a typing mistake in a case surfaces as a JSON error and is
    // not taken for the expected one.
    engine::Config::Set(nlohmann::json::parse(text));
    try {
      (void)data::ReadBackendSettings();
      // Reached only when nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "accepted " << text;
    } catch (const engine::ConfigError& error) {
      EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
    }
  }
}

}  // namespace
