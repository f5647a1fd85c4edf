#pragma once
// The advertising SDK's own thread: runs posted jobs one at a time, each when its delay has passed,
// in order of due time and, for equal times, in the order they were posted.
//
// Post is safe from any thread, the worker's own included. Stop (also run by the destructor) drops the
// jobs still waiting, lets a running job finish, and joins the thread; nothing runs afterwards and
// later posts are dropped. Stop must not be called from a job. A job that throws is logged as an error
// and the worker goes on.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace platform::ads {

class AdWorker {
 public:
  using Job = std::function<void()>;

  AdWorker();
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  // Runs the job on the worker once `delaySeconds` of real time have passed (0: as soon as it can).
  void Post(double delaySeconds, Job job);
  void Stop();

  [[nodiscard]] bool OnWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  using Clock = std::chrono::steady_clock;
  using Key = std::pair<Clock::time_point, std::uint64_t>;  // due time, then post order

  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::map<Key, Job> jobs_;
  std::uint64_t posted_ = 0;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the members above exist
};

}  // namespace platform::ads
