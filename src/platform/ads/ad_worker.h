#pragma once
// The advertising SDK's own thread: runs posted jobs one at a time, each when its delay has passed,
// in order of due time and, for equal times, in the order they were posted.
//
// Two clocks:
//  - real time (the default): a job runs as soon as its delay of real time has passed;
//  - frame time (headless runs, so that a seed replays the same game on any machine): time passes only
//    in Advance, and jobs run only inside it. Advance(s) moves the clock on by s, runs on the worker
//    every job due by then (jobs those post with no delay as well) and returns once none is left due.
//    A job posted outside Advance waits for the next one, however short its delay.
//
// Post is safe from any thread, the worker's own included. Advance is for one thread that is not the
// worker's and holds no lock a job takes. Stop (also run by the destructor) drops the jobs still
// waiting, lets a running job finish, and joins the thread; nothing runs afterwards and later posts are
// dropped. Stop must not be called from a job. A job that throws is logged as an error and the worker
// goes on.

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
  enum class Timing { RealTime, FrameTime };

  explicit AdWorker(Timing timing = Timing::RealTime);
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  // Runs the job on the worker once `delaySeconds` have passed on the worker's clock (0: as soon as it can).
  void Post(double delaySeconds, Job job);
  // Frame time: moves the clock on and runs what is due (see above). Real time: does nothing.
  void Advance(double seconds);
  void Stop();

  [[nodiscard]] bool OnWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  using Clock = std::chrono::steady_clock;
  using Key = std::pair<Clock::time_point, std::uint64_t>;  // due time, then post order

  [[nodiscard]] Clock::time_point Now() const;  // mutex held
  [[nodiscard]] bool FirstDue() const;          // mutex held
  void Loop();

  const Timing timing_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable drained_;  // frame time: nothing is due any more
  std::map<Key, Job> jobs_;
  std::uint64_t posted_ = 0;
  Clock::time_point frameNow_{};  // frame time: the clock Advance moves
  bool advancing_ = false;        // frame time: inside Advance, jobs may run
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the members above exist
};

}  // namespace platform::ads
