/*
 * Keeps the data folder in one process-wide string, empty until SetDataFolder first succeeds, and
 * works out the default folders from the environment, the executable's place and a build-time
 * path.
 */
#include "engine/core/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read the path is empty, and AssetsFolder then tries its candidates
  // relative to the working directory.
  return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

std::string Paths::DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/regolith-rush";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/regolith-rush";
}

const std::string& Paths::DataFolder() { return Folder(); }

bool Paths::SetDataFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder)) return false;
  // Stored only once the folder exists, so a failed call keeps the former one.
  Folder() = folder;
  return true;
}

std::string Paths::AssetsFolder() {
  if (const char* env = std::getenv("RR_ASSETS_DIR"); env && *env) return env;
  const auto exe = ExecutableFolder();
  for (const auto& candidate : {exe / "assets", exe / "../share/regolith-rush/assets"})
    if (std::filesystem::is_directory(candidate)) return std::filesystem::weakly_canonical(candidate).string();
  return RR_SOURCE_ASSETS_DIR;
}

}  // namespace engine
