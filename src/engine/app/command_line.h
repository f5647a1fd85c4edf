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
  std::string recordFile;    // --record: write the session's replay here (session_replay.h)
  std::string replayFile;    // --replay: play this replay instead of the device
  // Not a flag: the wall clock at the session's start in ms since 1970 when the session runs on frame
  // time (headless, recorded or replayed; the game's clocks then run from it on frame time); 0: the
  // device's clock.
  std::int64_t sessionClockMs = 0;
  bool help = false;
};

struct CommandLineResult {
  CommandLine options;
  std::string error;  // non-empty: the one-line reason the command line was refused
};

[[nodiscard]] CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
[[nodiscard]] std::string Usage();

// The session is recorded or replayed: whatever decides the game runs on frame time.
[[nodiscard]] inline bool IsReplayable(const CommandLine& o) { return !o.recordFile.empty() || !o.replayFile.empty(); }

}  // namespace engine
