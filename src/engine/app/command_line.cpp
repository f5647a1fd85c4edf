/*
 * Turns the argument list into a CommandLine and holds the help text. ParseCommandLine walks the
 * arguments once from left to right, filling the options as it goes, and stops at the first
 * problem, which it leaves as one line in the result's error. Numbers pass through ParseNumber and
 * then a range check per option. Rules between options are checked after the walk, when the order
 * in which they were given no longer matters.
 */
#include "engine/app/command_line.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Succeeds only when the number uses up the whole text: "12abc" stops at 'a', so ptr falls short
// of end and it is refused, as are an empty text, a leading space or plus sign, and a value too
// large for T. `out` may already hold the 12 by then, so use it only after a true result.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string Usage() {
  return "usage: regolith-rush [options]\n"
         "  --headless           no window and no audio device; frames of --dt as fast as possible\n"
         "  --frames N           quit after N frames\n"
         "  --dt S               length of a headless frame in seconds (default 1/60)\n"
         "  --seed N             seed the random generator\n"
         "  --scene NAME         start in this scene instead of Boot\n"
         "  --data-dir DIR       folder of save files, settings, database and log\n"
         "  --backend KIND       embedded, or the URL of a Parse server (http://HOST:PORT/parse)\n"
         "  --autoplay           a bot plays the game\n"
         "  --screenshot FILE    write the last frame as PNG (windowed)\n"
         "  --log FILE           write the log to FILE instead of the data folder\n"
         "  --stats              at exit, print frames, frame times, draw calls, allocations, peak memory\n"
         "  --record FILE        write the session's replay to FILE: seed, build, every input event by frame\n"
         "  --replay FILE        play FILE's input instead of the device's (headless or in a window) and\n"
         "                       reach the same run results; it sets the seed, first scene and frame length\n"
         "  --help               show this text\n";
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult result;
  CommandLine& o = result.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Fetches the argument after the flag and advances the loop's own index, so the next turn
    // starts behind the value. At the end of the list it sets the error and leaves `out` alone;
    // callers then only have to break.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        result.error = flag + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--autoplay") {
      o.autoplay = true;
    } else if (flag == "--stats") {
      o.stats = true;
    } else if (flag == "--help" || flag == "-h") {
      // Only sets a mark and parsing goes on, so a bad option after --help is still reported as an
      // error.
      o.help = true;
    } else if (flag == "--frames") {
      if (!value(v)) break;
      // Negative counts are refused because a negative value in CommandLine means "until the game
      // quits"; 0 is accepted.
      if (!ParseNumber(v, o.frames) || o.frames < 0) {
        result.error = "--frames takes a whole number of frames, not '" + v + "'";
        break;
      }
    } else if (flag == "--dt") {
      if (!value(v)) break;
      // Written as !(dt > 0) rather than dt <= 0 so that "nan", which from_chars accepts, is
      // refused too; "inf" fails the upper bound. Exactly 1 is allowed.
      if (!ParseNumber(v, o.dt) || !(o.dt > 0.0f) || o.dt > 1.0f) {
        result.error = "--dt takes seconds between 0 and 1, not '" + v + "'";
        break;
      }
    } else if (flag == "--seed") {
      if (!value(v)) break;
      // Parsed into a local first, so the optional stays empty unless the text was valid. That
      // keeps --seed 0 distinct from no seed at all.
      std::uint32_t seed = 0;
      if (!ParseNumber(v, seed)) {
        result.error = "--seed takes a whole number from 0 to 4294967295, not '" + v + "'";
        break;
      }
      o.seed = seed;
    } else if (flag == "--scene") {
      if (!value(o.scene)) break;
    } else if (flag == "--data-dir") {
      if (!value(o.dataDir)) break;
    } else if (flag == "--backend") {
      if (!value(o.backend)) break;
    } else if (flag == "--screenshot") {
      if (!value(o.screenshot)) break;
    } else if (flag == "--log") {
      if (!value(o.logFile)) break;
    } else if (flag == "--record") {
      if (!value(o.recordFile)) break;
    } else if (flag == "--replay") {
      if (!value(o.replayFile)) break;
    } else {
      result.error = "unknown option '" + flag + "' (see --help)";
      break;
    }
  }
  if (result.error.empty() && !o.replayFile.empty()) {
    // The file holds what decides the session; a flag that would decide it otherwise is a mistake.
    std::string clash;
    for (const std::string& flag : args)
      if (flag == "--record" || flag == "--autoplay" || flag == "--seed" || flag == "--scene" || flag == "--dt")
        clash = flag;
    // With several clashing flags the message names the last one in the list.
    if (!clash.empty())
      result.error = "--replay takes the seed, first scene, frame length and every press from the file: leave out " + clash;
  }
  return result;
}

}  // namespace engine
