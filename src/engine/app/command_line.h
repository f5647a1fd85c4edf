#pragma once
// The game's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
  bool headless = false;
  std::int64_t frames = -1;  // < 0: until the game quits
  float dt = 1.0f / 60.0f;   // headless frame length in seconds
  std::optional<std::uint32_t> seed;
  std::string scene = "Boot";
  std::string dataDir;       // empty: Paths::DefaultDataFolder()
  std::string backend;       // empty: the configured one
  bool autoplay = false;
  std::string screenshot;    // PNG of the last frame (windowed)
  std::string logFile;       // empty: log.txt in the data folder
  bool stats = false;        // print frame statistics at exit (session_stats.h)
  bool help = false;
};

struct CommandLineResult {
  CommandLine options;
  std::string error;  // non-empty: the one-line reason the command line was refused
};

[[nodiscard]] CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
[[nodiscard]] std::string Usage();

}  // namespace engine
