/*
 * Gathers the online back end's settings from the engine's configuration and data folder into one
 * value.
 */
#include "data/backend_config.h"

#include "engine/core/config.h"
#include "engine/core/paths.h"

namespace data {

platform::backend::BackendSettings ReadBackendSettings() {
  platform::backend::BackendSettings settings;
  settings.backend = engine::Config::String("backend.url");
  settings.appId = engine::Config::String("backend.appId");
  settings.clientKey = engine::Config::String("backend.clientKey");
  settings.connectTimeoutMs = engine::Config::Int("backend.connectTimeoutMs");
  settings.totalTimeoutMs = engine::Config::Int("backend.totalTimeoutMs");
  // The one optional key: it is looked up first because reading a missing key throws.
  if (engine::Config::Has("backend.caFile")) settings.caFile = engine::Config::String("backend.caFile");
  settings.dataFolder = engine::Paths::DataFolder();
  return settings;
}

}  // namespace data
