#include "engine/core/safe_files.h"

#include <fcntl.h>
#include <sys/resource.h>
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

// Unique per process and per write, so two writers (two instances, or two threads) never share one.
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> serial{0};
  return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++serial);
}

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// Writes `size` bytes at `offset`, however many calls that takes; the errno of a failure, or 0.
int WriteAllAt(int fd, const char* bytes, std::size_t size, std::size_t offset) {
  for (std::size_t written = 0; written < size;) {
    const ssize_t n = ::pwrite(fd, bytes + written, size - written, static_cast<off_t>(offset + written));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

// Writes zeros from `from` up to `to`; the errno of a failure, or 0.
int WriteZeros(int fd, std::size_t from, std::size_t to) {
  static constexpr char kZeros[4096] = {};
  for (int failure = 0; from < to; from += sizeof kZeros) {
    if ((failure = WriteAllAt(fd, kZeros, std::min(sizeof kZeros, to - from), from)) != 0) return failure;
  }
  return 0;
}

// Gives an unnamed file the name `temp`, through the process's own link to it: the one way that needs
// no privilege.
bool Name(int fd, const std::string& temp) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Whether unnamed files can be named at all (O_TMPFILE, /proc), tried with a file of its own until it
// worked once.
bool CanNameUnnamedFiles(const std::string& folder) {
  static std::atomic<bool> can{false};
  if (can) return true;
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::string probe = TemporaryName(folder + "/.room");
  can = Name(fd, probe);
  ::close(fd);
  if (can) ::unlink(probe.c_str());
  return can;
}

// Writes `size` bytes of `bytes` (zeros when it is null) to a new temporary file beside `path`.
std::optional<std::string> Stage(const std::string& path, const char* bytes, std::size_t size, StagedFile& staged) {
  const std::string temp = TemporaryName(path);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return "cannot create " + temp + ": " + WriteError(errno);
  const int failure = bytes == nullptr ? WriteZeros(fd, 0, size) : WriteAllAt(fd, bytes, size, 0);
  if (failure != 0) {
    const std::string error = WriteError(failure);
    ::close(fd);
    ::unlink(temp.c_str());
    return "cannot write " + temp + ": " + error;
  }
  staged = {path, temp, fd, true};
  return std::nullopt;
}

}  // namespace

std::optional<SpareRoom> MakeSpareRoom(const std::string& path, std::size_t size) {
  const std::string folder = FolderOf(path);
  if (!CanNameUnnamedFiles(folder)) return std::nullopt;
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || WriteZeros(fd, 0, size) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return SpareRoom{{path, {}, fd, false}, size, static_cast<unsigned long long>(info.st_dev)};
}

bool ClaimSpareRoom(SpareRoom& spare, std::size_t size, StagedFile& staged) {
  const std::string folder = FolderOf(spare.file.path);
  struct stat info {};
  struct rlimit limit {};
  const bool usable = ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
                      static_cast<unsigned long long>(info.st_dev) == spare.device &&
                      ::access(folder.c_str(), W_OK | X_OK) == 0 && ::getrlimit(RLIMIT_FSIZE, &limit) == 0 &&
                      (limit.rlim_cur == RLIM_INFINITY || size <= limit.rlim_cur) &&
                      (size <= spare.size || WriteZeros(spare.file.fd, spare.size, size) == 0);
  if (!usable) {
    DiscardSpareRoom(spare);
    return false;
  }
  staged = spare.file;
  staged.temp = TemporaryName(staged.path);
  spare.file.fd = -1;
  return true;
}

void DiscardSpareRoom(SpareRoom& spare) {
  if (spare.file.fd >= 0) ::close(spare.file.fd);
  spare.file.fd = -1;
}

std::optional<std::string> StageFile(const std::string& path, const std::string& bytes, StagedFile& staged) {
  return Stage(path, bytes.data(), bytes.size(), staged);
}

std::optional<std::string> StageRoom(const std::string& path, std::size_t size, StagedFile& staged) {
  return Stage(path, nullptr, size, staged);
}

std::optional<std::string> FillStagedFile(const StagedFile& staged, std::string_view bytes) {
  if (const int failure = WriteAllAt(staged.fd, bytes.data(), bytes.size(), 0); failure != 0)
    return "cannot write " + staged.temp + ": " + WriteError(failure);
  // Bytes shorter than the room leave no zeros behind them.
  if (::ftruncate(staged.fd, static_cast<off_t>(bytes.size())) != 0)
    return "cannot write " + staged.temp + ": " + WriteError(errno);
  return std::nullopt;
}

void DiscardStagedFile(const StagedFile& staged) {
  ::close(staged.fd);
  if (staged.named) ::unlink(staged.temp.c_str());
}

std::optional<std::string> CommitStagedFile(const StagedFile& staged, bool flushFolder) {
  // Named before the flush, so that the file is on its way to the disk under the name of an unfinished
  // save, which the next start clears if this one never ends.
  if (!staged.named && !Name(staged.fd, staged.temp)) {
    const std::string error = WriteError(errno);
    ::close(staged.fd);
    return "cannot create " + staged.temp + ": " + error;
  }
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
    const int dir = ::open(FolderOf(staged.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
