#pragma once
// The build's configuration: assets/config.json with its defaults, overridden member by member by a
// config.json in the data folder (objects merge, other values replace), then by command-line flags.
// Values are read by dotted path: Config::String("save.password").
//
// A missing defaults file, a damaged file or a value of the wrong kind is a ConfigError naming the
// file and the key: the game refuses to start with a clear line rather than run on a guess.

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class ConfigError : public std::runtime_error {
 public:
  explicit ConfigError(const std::string& what) : std::runtime_error(what) {}
};

class Config {
 public:
  // Loads defaults, then merges the override file if it exists. Throws ConfigError.
  static void Load(const std::string& defaultsPath, const std::string& overridePath = "");
  // Replaces the whole configuration (tests).
  static void Set(nlohmann::json values);
  // Sets one value by dotted path (command-line flags).
  static void Override(const std::string& path, nlohmann::json value);
  [[nodiscard]] static bool Loaded();

  // Throw ConfigError when the key is missing or of another kind.
  [[nodiscard]] static std::string String(const std::string& path);
  [[nodiscard]] static int Int(const std::string& path);
  [[nodiscard]] static double Number(const std::string& path);
  [[nodiscard]] static bool Bool(const std::string& path);
  [[nodiscard]] static const nlohmann::json& Value(const std::string& path);
  [[nodiscard]] static bool Has(const std::string& path);
};

}  // namespace engine
