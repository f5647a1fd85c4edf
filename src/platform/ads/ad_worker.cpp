/*
 * Runs posted jobs on one thread from a map sorted by due time and post count. Post adds a job and
 * wakes Loop, which takes the first due job out and runs it unlocked. With frame time, Advance
 * moves the clock and opens a window in which jobs count as due, then blocks until Loop closes it.
 * One mutex guards the queue, the frame clock and the flags.
 */
#include "platform/ads/ad_worker.h"

#include <cassert>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/log.h"

namespace platform::ads {

namespace {

std::chrono::steady_clock::duration Seconds(double seconds) {
  // Converting NaN or infinity to the clock's whole ticks would be undefined, and a negative step
  // would turn the frame clock back, so all of these count as 0.
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

AdWorker::AdWorker(Timing timing) : timing_(timing), thread_([this] { Loop(); }) {}

AdWorker::~AdWorker() { Stop(); }

AdWorker::Clock::time_point AdWorker::Now() const {
  return timing_ == Timing::FrameTime ? frameNow_ : Clock::now();
}

bool AdWorker::FirstDue() const {
  if (jobs_.empty()) return false;
  if (timing_ == Timing::FrameTime && !advancing_) return false;
  return jobs_.begin()->first.first <= Now();
}

void AdWorker::Post(double delaySeconds, Job job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    // The post count makes each key unique: without it, emplace would drop a second job due at the
    // same instant.
    jobs_.emplace(Key{Now() + Seconds(delaySeconds), posted_++}, std::move(job));
  }
  wake_.notify_one();
}

void AdWorker::Advance(double seconds) {
  if (timing_ != Timing::FrameTime) return;
  assert(!OnWorkerThread() && "the advertising SDK's clock cannot be moved from one of its own listeners");
  std::unique_lock lock(mutex_);
  if (stopping_) return;
  frameNow_ += Seconds(seconds);
  // Must be set before FirstDue is asked, which in frame time reports nothing due while this is
  // false.
  advancing_ = true;
  if (!FirstDue()) {  // most frames: nothing to run, and no need to wake the worker
    advancing_ = false;
    return;
  }
  wake_.notify_one();
  // Waiting releases the mutex so that Loop can work. Loop clears advancing_ once no job is due,
  // including those posted by jobs in this window; stopping_ ends the wait on shutdown.
  drained_.wait(lock, [this] { return stopping_ || !advancing_; });
}

void AdWorker::Stop() {
  assert(!OnWorkerThread() && "the advertising SDK cannot be shut down from one of its own listeners");
  std::map<Key, Job> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(jobs_);
  }
  wake_.notify_one();
  drained_.notify_all();
  if (thread_.joinable()) thread_.join();
  // `dropped` goes here, outside the lock: its captures may be the last owners of adverts.
}

void AdWorker::Loop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (!FirstDue()) {
      if (advancing_) {  // frame time: everything due has run
        advancing_ = false;
        drained_.notify_all();
      }
      // Frame time has no deadline to sleep towards, since its clock moves only in Advance, so
      // there the worker waits for a notification.
      if (timing_ == Timing::RealTime && !jobs_.empty())
        wake_.wait_until(lock, jobs_.begin()->first.first);
      else
        wake_.wait(lock);
      continue;
    }
    const auto first = jobs_.begin();
    Job job = std::move(first->second);
    jobs_.erase(first);
    // Unlocked so that the job can call Post, which takes this same mutex.
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("A listener of the advertising SDK failed: ") + e.what());
    } catch (...) {
      engine::Log::Error("A listener of the advertising SDK failed with an unknown exception");
    }
    job = nullptr;  // its captures end here, outside the lock
    lock.lock();
  }
}

}  // namespace platform::ads
