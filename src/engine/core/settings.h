#pragma once
// Stored settings: small string and integer values by key that survive restarts (user name, ranking
// id, previous rank ...). Kept in one JSON file of the data folder, rewritten atomically (temporary
// file, flush, rename) on every change, so a crash never leaves half a file. Without a file (tests)
// values live in memory only.

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/safe_files.h"  // WriteFileAtomically, shared by every writer of player data

namespace engine {

class Settings {
 public:
  // Reads the file (a missing file is an empty store; a damaged one is kept as NAME.bad and logged).
  static void Open(const std::string& path);
  static void Close();  // back to memory only, values dropped

  [[nodiscard]] static bool HasKey(const std::string& key);
  [[nodiscard]] static std::string GetString(const std::string& key, const std::string& fallback = "");
  [[nodiscard]] static int GetInt(const std::string& key, int fallback = 0);
  static void SetString(const std::string& key, const std::string& value);
  static void SetInt(const std::string& key, int value);
  static void DeleteKey(const std::string& key);
  // Writes now; false (and a warning) if the file could not be written. Changes are never lost
  // in memory and the next successful write carries them.
  static bool Save();
};

}  // namespace engine
