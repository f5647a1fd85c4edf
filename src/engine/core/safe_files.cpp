#include "engine/core/safe_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace engine {
namespace {

std::runtime_error SystemError(const std::string& what, const std::string& path, int error) {
  return std::runtime_error(what + " " + path + ": " + std::strerror(error));
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Closes on every way out of the reader.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

std::atomic<unsigned> failedForRoom{0};

// The reason of a failed write, counted when it is a want of room.
std::string WriteError(int error) {
  if (error == ENOSPC || error == EDQUOT || error == EFBIG) ++failedForRoom;
  return std::strerror(error);
}

}  // namespace

unsigned WritesFailedForRoom() { return failedForRoom.load(); }

std::string ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for one for ever.
  FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (file.fd < 0) throw SystemError("cannot open", path, errno);
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) throw SystemError("cannot inspect", path, errno);
  if (!S_ISREG(info.st_mode))
    throw std::runtime_error(std::string("not a regular file: ") + path + " is " + KindOf(info.st_mode));
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    throw std::runtime_error("file larger than " + std::to_string(maxBytes) + " bytes: " + path);
  // A regular file never blocks; reading in blocking mode keeps short reads out of the loop below.
  ::fcntl(file.fd, F_SETFL, 0);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw SystemError("cannot read", path, errno);
    if (n == 0) break;
    // The file may grow while it is read.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
      throw std::runtime_error("file larger than " + std::to_string(maxBytes) + " bytes: " + path);
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

namespace {

// Writes `size` bytes of `bytes` (zeros when it is null) to a new temporary file beside `path`.
std::optional<std::string> Stage(const std::string& path, const char* bytes, std::size_t size, StagedFile& staged) {
  // Unique per process and per write, so two writers (two instances, or two threads) never share one.
  static std::atomic<unsigned> serial{0};
  const std::string temp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++serial);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return "cannot create " + temp + ": " + WriteError(errno);
  static constexpr char kZeros[4096] = {};
  size_t written = 0;
  while (written < size) {
    const ssize_t n = bytes != nullptr ? ::write(fd, bytes + written, size - written)
                                       : ::write(fd, kZeros, std::min(sizeof kZeros, size - written));
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string error = WriteError(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return "cannot write " + temp + ": " + error;
    }
    written += static_cast<size_t>(n);
  }
  staged = {path, temp, fd};
  return std::nullopt;
}

}  // namespace

std::optional<std::string> StageFile(const std::string& path, const std::string& bytes, StagedFile& staged) {
  return Stage(path, bytes.data(), bytes.size(), staged);
}

std::optional<std::string> StageRoom(const std::string& path, std::size_t size, StagedFile& staged) {
  return Stage(path, nullptr, size, staged);
}

std::optional<std::string> FillStagedFile(const StagedFile& staged, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::pwrite(staged.fd, bytes.data() + written, bytes.size() - written,
                               static_cast<off_t>(written));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return "cannot write " + staged.temp + ": " + WriteError(errno);
    written += static_cast<std::size_t>(n);
  }
  // Bytes shorter than the room leave no zeros behind them.
  if (::ftruncate(staged.fd, static_cast<off_t>(bytes.size())) != 0)
    return "cannot write " + staged.temp + ": " + WriteError(errno);
  return std::nullopt;
}

void DiscardStagedFile(const StagedFile& staged) {
  ::close(staged.fd);
  ::unlink(staged.temp.c_str());
}

std::optional<std::string> CommitStagedFile(const StagedFile& staged, bool flushFolder) {
  // Both run, so a failed flush never leaks the descriptor.
  const int flushed = ::fsync(staged.fd) == 0 ? 0 : errno;
  const int closed = ::close(staged.fd) == 0 ? 0 : errno;
  if (flushed != 0 || closed != 0) {
    const std::string error = WriteError(flushed != 0 ? flushed : closed);
    ::unlink(staged.temp.c_str());
    return "cannot flush " + staged.temp + ": " + error;
  }
  if (::rename(staged.temp.c_str(), staged.path.c_str()) != 0) {
    const std::string error = std::strerror(errno);
    ::unlink(staged.temp.c_str());
    return "cannot replace " + staged.path + ": " + error;
  }
  if (flushFolder) {
    // The rename itself is durable only once the folder is: a power cut could otherwise bring the old
    // file back. Some file systems cannot flush a folder; the file is whole either way.
    const std::string folder = std::filesystem::path(staged.path).parent_path().string();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      (void)::fsync(dir);
      ::close(dir);
    }
  }
  return std::nullopt;
}

std::optional<std::string> WriteFileAtomically(const std::string& path, const std::string& bytes) {
  StagedFile staged;
  if (auto error = StageFile(path, bytes, staged)) return error;
  return CommitStagedFile(staged, false);
}

bool IsSomethingElseThanAFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

KeptAside KeepAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::string copy = path + ".bad";
  // symlink_status: a dangling link in the way is still in the way.
  const auto taken = [&] { return fs::symlink_status(copy, error).type() != fs::file_type::not_found; };
  for (int n = 2; taken() && n < 1000; ++n) copy = path + ".bad." + std::to_string(n);
  if (taken()) return {std::nullopt, "there are too many copies already"};
  if (IsSomethingElseThanAFile(path) || fs::is_symlink(fs::symlink_status(path, error))) {
    if (::rename(path.c_str(), copy.c_str()) != 0) return {std::nullopt, std::strerror(errno)};
    return {copy, {}};
  }
  if (!fs::copy_file(path, copy, fs::copy_options::none, error)) return {std::nullopt, error.message()};
  return {copy, {}};
}

}  // namespace engine
