#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {

constexpr std::size_t kCaptureLimit = 10000;

struct LogState {
  std::mutex mutex;
  std::deque<LogLine> captured;
  std::FILE* file = nullptr;
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    std::fflush(s.file);
  }
  s.captured.push_back({level, std::string(text)});
  if (s.captured.size() > kCaptureLimit) s.captured.pop_front();
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  // Without O_NONBLOCK a FIFO at the path would hold the start until something reads it; only a
  // regular file is taken.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, O_APPEND) != 0) {
    ::close(fd);
    return false;
  }
  s.file = ::fdopen(fd, "a");
  if (!s.file) ::close(fd);
  return s.file != nullptr;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void Log::SetEcho(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

std::vector<LogLine> Log::Captured() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return {s.captured.begin(), s.captured.end()};
}

bool Log::Contains(std::string_view fragment) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  for (const LogLine& line : s.captured)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

int Log::Count(LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int n = 0;
  for (const LogLine& line : s.captured) n += line.level == level;
  return n;
}

void Log::ClearCaptured() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.captured.clear();
}

}  // namespace engine
