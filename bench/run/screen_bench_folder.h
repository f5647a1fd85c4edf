#pragma once
// For benchmarks of whole screens: the game's configuration, a data folder of its own under the
// temporary folder (removed again at the end) and the log as the game keeps it (no copy for tests).

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/config.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace bench {

class ScreenBenchFolder {
 public:
  explicit ScreenBenchFolder(const std::string& name)
      : folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    engine::Log::SetEcho(false);
    engine::Log::SetCapture(false);
    std::filesystem::remove_all(folder_);
    engine::Paths::SetDataFolder(folder_.string());
    engine::Config::Load(engine::Paths::AssetsFolder() + "/config.json");
  }
  ~ScreenBenchFolder() { std::filesystem::remove_all(folder_); }
  ScreenBenchFolder(const ScreenBenchFolder&) = delete;
  ScreenBenchFolder& operator=(const ScreenBenchFolder&) = delete;

 private:
  std::filesystem::path folder_;
};

}  // namespace bench
