#include "engine/core/background_saves.h"

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/safe_files.h"

namespace engine {

namespace {

constexpr std::size_t kMostWaiting = 64;

class Writer {
 public:
  ~Writer() {
    {
      std::unique_lock lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();  // the loop finishes every save queued first
  }

  // `make` is empty when the staged file holds its bytes already.
  void Queue(StagedFile staged, MakeBytes make, SaveFailed failed) {
    // A child process of the one that started the writer has no writer thread (nor may it trust the
    // lock): it saves the whole way itself.
    if (const pid_t owner = owner_.load(); owner != 0 && owner != ::getpid()) {
      Finish({std::move(staged), std::move(make), std::move(failed)});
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
      saves_.push_back({std::move(staged), std::move(make), std::move(failed)});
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
    StagedFile staged;
    MakeBytes make;
    SaveFailed failed;
  };

  // Makes the bytes if they are still to be made, then the durable part.
  static void Finish(const Save& save) {
    std::optional<std::string> error;
    if (save.make) {
      try {
        error = FillStagedFile(save.staged, save.make());
      } catch (const std::exception& e) {
        error = std::string("cannot make the bytes of ") + save.staged.path + ": " + e.what();
      }
      if (error) DiscardStagedFile(save.staged);
    }
    if (!error) error = CommitStagedFile(save.staged, true);
    if (error && save.failed) save.failed(*error);
  }

  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !saves_.empty(); });
      if (saves_.empty()) return;  // stopping, and nothing left to write
      Save save = std::move(saves_.front());
      saves_.pop_front();
      lock.unlock();
      Finish(save);
      save = {};
      lock.lock();
      ++finished_;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<Save> saves_;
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

// What the two kinds of save share: the checks that must fail at once, then the writer's part.
template <class StageInto>
std::optional<std::string> StageAndQueue(const std::string& path, StageInto stage, MakeBytes make,
                                         SaveFailed failed) {
  // A folder (or a FIFO...) at the path would only fail at the rename, on the writer: say so now.
  if (IsSomethingElseThanAFile(path)) return "cannot replace " + path + ": something other than a file is there";
  StagedFile staged;
  if (auto error = stage(staged)) return error;
  TheWriter().Queue(std::move(staged), std::move(make), std::move(failed));
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SaveInBackground(const std::string& path, const std::string& bytes, SaveFailed failed) {
  return StageAndQueue(path, [&](StagedFile& staged) { return StageFile(path, bytes, staged); }, nullptr,
                       std::move(failed));
}

std::optional<std::string> SaveInBackground(const std::string& path, std::size_t length, MakeBytes make,
                                            SaveFailed failed) {
  return StageAndQueue(path, [&](StagedFile& staged) { return StageRoom(path, length, staged); }, std::move(make),
                       std::move(failed));
}

void WaitForBackgroundSaves() { TheWriter().Wait(); }

}  // namespace engine
