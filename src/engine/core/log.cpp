#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>

namespace engine {
namespace {

constexpr std::size_t kCaptureLimit = 10000;
// Warning and error lines that could not be written yet (a full disk), kept until the file has room.
constexpr std::size_t kPendingLimit = 1000;

struct LogState {
  std::mutex mutex;
  std::deque<LogLine> captured;
  int fd = -1;
  std::deque<std::string> pending;  // whole lines, oldest first; the first may be the rest of a line
  std::size_t lostLines = 0;        // pending lines dropped past the limit, reported once there is room
  std::string line;                 // the file's line being written, kept for its room
  bool echo = true;
  bool capture = true;
};

LogState& State() {
  static LogState state;
  return state;
}

// Writes as much of `bytes` as the file takes; what is left stays in `bytes`. False if not all went.
bool WriteSome(int fd, std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  bytes.erase(0, written);
  return bytes.empty();
}

// Pending lines first, in order; false while the file still has no room.
bool WritePending(LogState& s) {
  if (s.lostLines > 0) {
    s.pending.push_back("[warning] " + std::to_string(s.lostLines) +
                        " log lines were lost while the disk was full\n");
    s.lostLines = 0;
  }
  while (!s.pending.empty()) {
    if (!WriteSome(s.fd, s.pending.front())) return false;
    s.pending.pop_front();
  }
  return true;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void CloseLocked(LogState& s) {
  if (s.fd < 0) return;
  WritePending(s);  // a last try; what still does not fit is lost with the process
  ::close(s.fd);
  s.fd = -1;
  s.pending.clear();
  s.lostLines = 0;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  if (s.fd >= 0) {
    std::string& line = s.line;
    line.assign("[").append(Prefix(level)).append("] ").append(text) += '\n';
    const bool partial = !s.pending.empty() && !WritePending(s);
    const std::size_t whole = line.size();
    if (partial || !WriteSome(s.fd, line)) {
      // A line begun must be finished to keep the file readable; an information line not yet begun
      // may go, a warning or an error waits for room.
      if (level != LogLevel::Info || line.size() < whole) {
        s.pending.push_back(line);
        if (s.pending.size() > kPendingLimit) {
          s.pending.erase(s.pending.begin() + 1);  // the front may be a line half written
          ++s.lostLines;
        }
      }
    }
  }
  if (!s.capture) return;
  s.captured.push_back({level, std::string(text)});
  if (s.captured.size() > kCaptureLimit) s.captured.pop_front();
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  CloseLocked(s);
  // Without O_NONBLOCK a FIFO at the path would hold the start until something reads it; only a
  // regular file is taken.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, O_APPEND) != 0) {
    ::close(fd);
    return false;
  }
  s.fd = fd;
  return true;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  CloseLocked(s);
}

void Log::SetEcho(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

void Log::SetCapture(bool capture) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.capture = capture;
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
