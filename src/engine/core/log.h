#pragma once
// The engine's log: information, warning and error lines.
//
// Every line goes to stderr, to the log file once one is opened (see Log::OpenFile), and to the capture
// that tests read (Log::Captured). A warning or error line the log file has no room for (a full disk)
// waits, in order, and is written before the next line once there is room (up to 1,000 lines, then a
// count of the lost ones); an information line may be dropped. Lines are kept whole: a message with line feeds stays one entry.
// Thread-safe: workers (backend, adverts) may log too.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Appends every later line to this file (the data folder's log). False if it cannot be opened.
  static bool OpenFile(const std::string& path);
  static void CloseFile();

  // stderr output is on by default; tests and benchmarks turn it off to keep their output readable.
  static void SetEcho(bool echo);

  // Capturing is on by default, for the tests; the game turns it off, since each captured line is a copy
  // on the heap and nothing in the game reads them.
  static void SetCapture(bool capture);

  // The capture holds every line since the last ClearCaptured (bounded to the last 10,000 lines).
  [[nodiscard]] static std::vector<LogLine> Captured();
  [[nodiscard]] static bool Contains(std::string_view fragment);  // any captured line containing it
  [[nodiscard]] static int Count(LogLevel level);                  // captured lines of this level
  static void ClearCaptured();
};

}  // namespace engine
