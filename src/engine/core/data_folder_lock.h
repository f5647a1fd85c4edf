#pragma once
// One process at a time on a data folder. Two instances over one folder would each save their own
// profile over the other's, so the second is refused at start-up (RunApp says so and exits).
//
// The lock is an flock on DATA/.lock: the system drops it when the process ends, however it ends (a
// kill included), so a crashed instance never locks the player out. While it is held, temporary files
// that a killed save left behind (NAME.tmp.PID.N, see safe_files.h) are removed.

#include <optional>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  // The lock, or nothing with `error` saying why (another instance holds it, or the lock file cannot
  // be made).
  [[nodiscard]] static std::optional<DataFolderLock> Take(const std::string& folder, std::string& error);

  DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DataFolderLock& operator=(DataFolderLock&&) = delete;
  DataFolderLock(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
