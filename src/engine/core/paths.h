#pragma once
// The data folder: save files, stored settings, the embedded back end's database, the log.

#include <string>

namespace engine {

class Paths {
 public:
  // --data-dir, else $XDG_DATA_HOME/regolith-rush, else ~/.local/share/regolith-rush.
  [[nodiscard]] static std::string DefaultDataFolder();
  [[nodiscard]] static const std::string& DataFolder();
  // Sets and creates the folder; false if it cannot be created.
  static bool SetDataFolder(const std::string& folder);
  // Where authored data (assets/) lives: $RR_ASSETS_DIR, else next to the executable, else the source tree.
  [[nodiscard]] static std::string AssetsFolder();
};

}  // namespace engine
