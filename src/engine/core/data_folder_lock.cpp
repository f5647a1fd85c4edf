#include "engine/core/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <regex>

#include "engine/core/log.h"

namespace engine {
namespace {

// What WriteFileAtomically names its temporary files: NAME.tmp.PID.N.
bool IsLeftoverTemporaryFile(const std::string& name) {
  static const std::regex pattern(R"(.+\.tmp\.\d+\.\d+)");
  return std::regex_match(name, pattern);
}

void RemoveLeftoverTemporaryFiles(const std::string& folder) {
  std::error_code error;
  int removed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error) || !IsLeftoverTemporaryFile(entry.path().filename().string())) continue;
    removed += std::filesystem::remove(entry.path(), error);
  }
  if (removed > 0) Log::Info("Removed " + std::to_string(removed) + " temporary files of unfinished saves");
}

}  // namespace

std::optional<DataFolderLock> DataFolderLock::Take(const std::string& folder, std::string& error) {
  const std::string path = folder + "/.lock";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    error = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int cause = errno;
    ::close(fd);
    error = cause == EWOULDBLOCK ? "another Regolith Rush is already running on the data folder " + folder
                                 : "cannot lock the data folder " + folder + ": " + std::strerror(cause);
    return std::nullopt;
  }
  RemoveLeftoverTemporaryFiles(folder);
  return DataFolderLock(fd);
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
