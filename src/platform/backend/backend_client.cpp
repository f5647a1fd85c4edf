/*
 * Hands requests from the main thread to worker threads and brings their results back. Start()
 * puts a job on jobs_, a worker runs it on its own store, and the completion the job returns waits
 * in done_ until Poll() runs it. jobsMutex_ guards the job queue and stopping_, doneMutex_ guards
 * the results and the two counters, and neither is held while a request or callback runs.
 */
#include "platform/backend/backend_client.h"

#include <utility>

namespace platform::backend {

BackendClient::BackendClient(std::vector<std::unique_ptr<BackendStore>> stores,
                             IdentityChanged identityChanged)
    : stores_(std::move(stores)), identityChanged_(std::move(identityChanged)) {
  // All listeners are set before the first worker starts, so no request runs on a store that still
  // lacks one.
  for (auto& store : stores_) {
    store->SetIdentityListener([this](const BackendIdentity& identity) {
      Deliver([this, identity] {
        if (identityChanged_) identityChanged_(identity);
      });
    });
  }
  for (auto& store : stores_) workers_.emplace_back([this, &store = *store] { WorkerLoop(store); });
}

BackendClient::~BackendClient() {
  {
    std::lock_guard lock(jobsMutex_);
    // Set under the lock: otherwise a worker that has just tested stopping_ but does not wait yet
    // would miss the notify, and join() would hang.
    stopping_ = true;
  }
  for (auto& store : stores_) store->Cancel();
  jobsReady_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void BackendClient::Save(std::shared_ptr<BackendObject> object, SaveDone done) {
  if (!object) {
    // This path skips Start(), so it counts pending_ itself and leaves started_ and finished_
    // alone; WaitForStarted() has nothing to wait for.
    ++pending_;
    Deliver([this, done = std::move(done)] {
      --pending_;
      if (done) done(BackendError{error_code::kInternal, "no object to save"});
    });
    return;
  }
  Start(
      [snapshot = *object, object = std::move(object), done = std::move(done)](BackendStore& store) mutable {
        Outcome<std::string> saved = store.Save(snapshot);
        return Completion([object = std::move(object), done = std::move(done), saved = std::move(saved)] {
          if (!saved.error) object->SetObjectId(saved.value);
          if (done) done(saved.error);
        });
      });
}

void BackendClient::Count(BackendQuery query, CountDone done) {
  Start([query = std::move(query), done = std::move(done)](BackendStore& store) mutable {
    Outcome<int> counted = store.Count(query);
    return Completion([done = std::move(done), counted = std::move(counted)] {
      if (done) done(counted.value, counted.error);
    });
  });
}

void BackendClient::Find(BackendQuery query, FindDone done) {
  Start([query = std::move(query), done = std::move(done)](BackendStore& store) mutable {
    Outcome<std::vector<BackendObject>> found = store.Find(query);
    return Completion([done = std::move(done), found = std::move(found)] {
      if (done) done(found.value, found.error);
    });
  });
}

int BackendClient::Poll() {
  if (polling_) return 0;  // a callback that polls again gets its turn in the next frame
  std::vector<Completion> ready;
  {
    std::lock_guard lock(doneMutex_);
    // Taking the whole queue lets callbacks run without the lock, which Start() and Deliver()
    // need. What they queue waits for the next Poll().
    ready.swap(done_);
  }
  polling_ = true;
  for (Completion& completion : ready) {
    completion();
  }
  polling_ = false;
  return static_cast<int>(ready.size());
}

void BackendClient::WaitForStarted() {
  std::unique_lock lock(doneMutex_);
  finishedChanged_.wait(lock, [this] { return finished_ == started_; });
}

void BackendClient::Start(Job job) {
  ++pending_;
  {
    std::lock_guard lock(doneMutex_);
    // Counted before the job is queued, so a fast worker cannot raise finished_ above started_.
    ++started_;
  }
  {
    std::lock_guard lock(jobsMutex_);
    jobs_.push_back(std::move(job));
  }
  jobsReady_.notify_one();
}

void BackendClient::Deliver(Completion completion) {
  std::lock_guard lock(doneMutex_);
  done_.push_back(std::move(completion));
}

void BackendClient::Finish(Completion completion) {
  std::lock_guard lock(doneMutex_);
  done_.push_back(std::move(completion));
  ++finished_;
  finishedChanged_.notify_all();
}

void BackendClient::WorkerLoop(BackendStore& store) {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(jobsMutex_);
      jobsReady_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Tested before the queue, so jobs still waiting at shutdown are dropped.
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Completion completion = job(store);
    // pending_ counts down on the main thread, when the completion has run.
    Finish([this, completion = std::move(completion)] {
      --pending_;
      completion();
    });
  }
}

}  // namespace platform::backend
