#include "data/damaged_file.h"

#include <filesystem>

#include "engine/core/log.h"

namespace data {

std::optional<std::string> KeepDamagedFile(const std::string& filePath) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::string copy = filePath + ".bad";
  for (int n = 2; fs::exists(copy, error) && n < 1000; ++n) copy = filePath + ".bad." + std::to_string(n);
  if (fs::exists(copy, error) || !fs::copy_file(filePath, copy, fs::copy_options::none, error)) {
    engine::Log::Warning("Could not keep the damaged save file " + filePath + " as " + copy + ": " +
                         (error ? error.message() : std::string("too many copies")));
    return std::nullopt;
  }
  engine::Log::Warning("The save file " + filePath + " could not be read; it is kept as " + copy +
                       " and its record starts afresh");
  return copy;
}

}  // namespace data
