#pragma once
// Stored settings: small string and integer values by key that survive restarts (user name, ranking
// id, previous rank ...). Kept in one JSON file of the data folder, rewritten atomically (temporary
// file, flush, rename) on every change, so a crash never leaves half a file, and copied the same way to
// NAME.good. The flush and rename run on the save writer's thread (background_saves.h), in the order of
// the changes. Without a file (tests) values live in memory only.

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/safe_files.h"  // KeepAside, ReadRegularFile, shared by every reader of player data

namespace engine {

class Settings {
 public:
  // Reads the file. A missing file is an empty store. A damaged one (not a JSON object, bad UTF-8, not a
  // regular file) is kept aside as NAME.bad (see KeepAside) and the last good copy NAME.good is read in
  // its place, else the store starts empty; either way with a warning line.
  static void Open(const std::string& path);
  static void Close();  // back to memory only, values dropped

  [[nodiscard]] static bool HasKey(const std::string& key);
  [[nodiscard]] static std::string GetString(const std::string& key, const std::string& fallback = "");
  [[nodiscard]] static int GetInt(const std::string& key, int fallback = 0);
  static void SetString(const std::string& key, const std::string& value);
  static void SetInt(const std::string& key, int value);
  static void DeleteKey(const std::string& key);
  // Writes now, the durable part on the save writer; false (and a warning) if the file could not be
  // written, and a warning from the writer if its part fails. Changes are never lost in memory and the
  // next successful write carries them.
  static bool Save();
};

}  // namespace engine
