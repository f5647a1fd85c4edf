/*
 * Has the engine set an unreadable save file aside and logs a warning whether or not that worked.
 */
#include "data/damaged_file.h"

#include "engine/core/log.h"
#include "engine/core/safe_files.h"

namespace data {

std::optional<std::string> KeepDamagedFile(const std::string& filePath) {
  const engine::KeptAside kept = engine::KeepAside(filePath);
  if (!kept.copy) {
    engine::Log::Warning("Could not keep the damaged save file " + filePath + ": " + kept.error);
    return std::nullopt;
  }
  // The copy exists from here on, so its path can be read.
  engine::Log::Warning("The save file " + filePath + " could not be read; it is kept as " + *kept.copy +
                       " and its record starts afresh");
  return kept.copy;
}

}  // namespace data
