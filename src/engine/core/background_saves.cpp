#include "engine/core/background_saves.h"

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/safe_files.h"

namespace engine {

namespace {

constexpr std::size_t kMostWaiting = 64;

// Room made ahead for each of the files saved last, for their next save: half as much again as the last
// one took, in whole blocks (what the file system gives a small file anyway).
constexpr std::size_t kMostSpares = 8;
std::size_t RoomAhead(std::size_t length) {
  constexpr std::size_t kBlock = 4096;
  return ((length + length / 2) / kBlock + 1) * kBlock;
}

class Writer {
 public:
  ~Writer() {
    {
      std::unique_lock lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();  // the loop finishes every save queued first
    for (auto& [path, spare] : spares_) DiscardSpareRoom(spare);
  }

  // The room made ahead for `path`, when it serves a save of `size` bytes now (safe_files.h:
  // ClaimSpareRoom). Only the process whose thread made it may take it: a child shares its file.
  bool TakeSpare(const std::string& path, std::size_t size, StagedFile& staged) {
    if (owner_.load() != ::getpid()) return false;
    std::optional<SpareRoom> spare;
    {
      std::unique_lock lock(mutex_);
      const auto found = spares_.find(path);
      if (found == spares_.end()) return false;
      spare = std::move(found->second);
      spares_.erase(found);
    }
    return ClaimSpareRoom(*spare, size, staged);
  }

  // Room for the next save of `path`, made on the writer in the order of the saves.
  void Prepare(const std::string& path, std::size_t length) {
    StagedFile none;
    none.path = path;
    Queue(std::move(none), nullptr, nullptr, length);
  }

  // `make` is empty when the staged file holds its bytes already.
  void Queue(StagedFile staged, MakeBytes make, SaveFailed failed, std::size_t length) {
    // A child process of the one that started the writer has no writer thread (nor may it trust the
    // lock): it saves the whole way itself.
    if (const pid_t owner = owner_.load(); owner != 0 && owner != ::getpid()) {
      Save save{std::move(staged), std::move(make), std::move(failed), length};
      if (save.staged.fd >= 0) Finish(save);
      return;
    }
    {
      std::unique_lock lock(mutex_);
      // Each save waiting holds its temporary file open: a storm of saves waits for the disk here
      // rather than running out of file descriptors.
      done_.wait(lock, [this] { return saves_.size() < kMostWaiting; });
      if (!thread_.joinable()) {
        owner_ = ::getpid();
        thread_ = std::thread([this] { Loop(); });
      }
      saves_.push_back({std::move(staged), std::move(make), std::move(failed), length});
      ++queued_;
    }
    wake_.notify_all();
  }

  void Wait() {
    if (const pid_t owner = owner_.load(); owner != 0 && owner != ::getpid()) return;
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return finished_ == queued_; });
  }

 private:
  struct Save {
    StagedFile staged;  // no file (fd -1): only room to make ahead
    MakeBytes make;
    SaveFailed failed;
    std::size_t length = 0;  // of the bytes, known or to be made
  };

  // Makes the bytes if they are still to be made, then the durable part. True when the file was saved.
  static bool Finish(Save& save) {
    std::optional<std::string> error;
    if (save.make) {
      try {
        const std::string bytes = save.make();
        save.length = bytes.size();
        error = FillStagedFile(save.staged, bytes);
      } catch (const std::exception& e) {
        error = std::string("cannot make the bytes of ") + save.staged.path + ": " + e.what();
      }
      if (error) DiscardStagedFile(save.staged);
    }
    if (!error) error = CommitStagedFile(save.staged, true);
    if (error && save.failed) save.failed(*error);
    return !error;
  }

  // Room for the next save of the same file, unless some is there already; a save that failed (no room,
  // no folder) makes none, and the next one meets the failure on its caller.
  void MakeRoomAhead(const Save& save, std::unique_lock<std::mutex>& lock) {
    if (spares_.contains(save.staged.path)) return;
    lock.unlock();
    std::optional<SpareRoom> spare = MakeSpareRoom(save.staged.path, RoomAhead(save.length));
    lock.lock();
    if (!spare) return;
    if (spares_.size() >= kMostSpares && !spares_.contains(save.staged.path)) {
      DiscardSpareRoom(spares_.begin()->second);
      spares_.erase(spares_.begin());
    }
    auto [place, added] = spares_.try_emplace(save.staged.path, std::move(*spare));
    if (!added) DiscardSpareRoom(*spare);
  }

  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !saves_.empty(); });
      if (saves_.empty()) return;  // stopping, and nothing left to write
      Save save = std::move(saves_.front());
      saves_.pop_front();
      lock.unlock();
      const bool saved = save.staged.fd < 0 || Finish(save);
      lock.lock();
      // Before the save counts as finished, so that whoever waits for it finds the folder at rest.
      if (saved) MakeRoomAhead(save, lock);
      save = {};
      ++finished_;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<Save> saves_;
  std::map<std::string, SpareRoom> spares_;
  unsigned long long queued_ = 0;
  unsigned long long finished_ = 0;
  bool stopping_ = false;
  std::atomic<pid_t> owner_{0};  // the process whose thread writes
  std::thread thread_;
};

Writer& TheWriter() {
  static Writer writer;
  return writer;
}

}  // namespace

namespace {

// What the two kinds of save share: the checks that must fail at once, the room the save takes (made
// ahead by the writer when it can be, else a temporary file of its own), then the writer's part. Bytes
// known already go into room made ahead on the writer too.
std::optional<std::string> StageAndQueue(const std::string& path, std::size_t length, const std::string* bytes,
                                         MakeBytes make, SaveFailed failed) {
  // A folder (or a FIFO...) at the path would only fail at the rename, on the writer: say so now.
  if (IsSomethingElseThanAFile(path)) return "cannot replace " + path + ": something other than a file is there";
  StagedFile staged;
  if (TheWriter().TakeSpare(path, length, staged)) {
    if (bytes != nullptr) make = [copy = *bytes] { return copy; };
  } else if (auto error = bytes != nullptr ? StageFile(path, *bytes, staged) : StageRoom(path, length, staged)) {
    return error;
  }
  TheWriter().Queue(std::move(staged), std::move(make), std::move(failed), length);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SaveInBackground(const std::string& path, const std::string& bytes, SaveFailed failed) {
  return StageAndQueue(path, bytes.size(), &bytes, nullptr, std::move(failed));
}

std::optional<std::string> SaveInBackground(const std::string& path, std::size_t length, MakeBytes make,
                                            SaveFailed failed) {
  return StageAndQueue(path, length, nullptr, std::move(make), std::move(failed));
}

void PrepareBackgroundSave(const std::string& path, std::size_t length) { TheWriter().Prepare(path, length); }

void WaitForBackgroundSaves() { TheWriter().Wait(); }

}  // namespace engine
