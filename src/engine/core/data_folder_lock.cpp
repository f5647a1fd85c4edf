/*
 * Takes an exclusive lock on a file in the data folder, sweeps out stale temporary files, and
 * hands the open descriptor to the returned object, whose destructor closes it. The lock lasts as
 * long as that descriptor stays open. The sweep must come after the lock is won: before that, a
 * matching file could belong to a save another instance is still writing.
 */
#include "engine/core/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/core/log.h"

namespace engine {
namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What WriteFileAtomically names its temporary files: NAME.tmp.PID.N, NAME one line. (By hand: a
// regular expression's compiling is a millisecond of every start.)
bool IsLeftoverTemporaryFile(std::string_view name) {
  // Read from the right: "a.json.tmp.12.3" splits into "3", "12" and the stem "a.json.tmp". A bare
  // ".tmp.12.3" is refused, as nothing precedes ".tmp".
  const std::size_t count = name.rfind('.');
  if (count == std::string_view::npos || count == 0 || !AllDigits(name.substr(count + 1))) return false;
  const std::size_t pid = name.rfind('.', count - 1);
  if (pid == std::string_view::npos || !AllDigits(name.substr(pid + 1, count - pid - 1))) return false;
  constexpr std::string_view kTmp = ".tmp";
  const std::string_view stem = name.substr(0, pid);
  return stem.size() > kTmp.size() && stem.ends_with(kTmp) &&
         stem.find_first_of("\n\r") == std::string_view::npos;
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
  // O_CLOEXEC matters because a program started by exec would otherwise inherit the descriptor and
  // could keep the lock held after this process ends.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    error = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may overwrite errno.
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
  // A moved-from object holds -1, so the descriptor is closed once.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
