#include "platform/ads/ad_worker.h"

#include <cassert>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/log.h"

namespace platform::ads {

AdWorker::AdWorker() : thread_([this] { Loop(); }) {}

AdWorker::~AdWorker() { Stop(); }

void AdWorker::Post(double delaySeconds, Job job) {
  if (!std::isfinite(delaySeconds) || delaySeconds < 0) delaySeconds = 0;
  const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(delaySeconds));
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.emplace(Key{due, posted_++}, std::move(job));
  }
  wake_.notify_one();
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
  if (thread_.joinable()) thread_.join();
  // `dropped` goes here, outside the lock: its captures may be the last owners of adverts.
}

void AdWorker::Loop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (jobs_.empty()) {
      wake_.wait(lock);
      continue;
    }
    const auto first = jobs_.begin();
    if (first->first.first > Clock::now()) {
      wake_.wait_until(lock, first->first.first);
      continue;
    }
    Job job = std::move(first->second);
    jobs_.erase(first);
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
