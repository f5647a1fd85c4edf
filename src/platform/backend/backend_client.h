#pragma once
// The game's backend-as-a-service client: save records, count and find them, in the background.
//
// Threading: every member is called on the main thread; no call blocks on the network or the disk.
// Requests run on the client's own worker threads, one per store: the embedded back end has one, so its
// requests run one at a time in the order they were started; the Parse back end has three, so a save, a
// count and a find run side by side and complete in any order. Each completion is queued and runs
// inside a later Poll(), on the thread calling Poll() (the engine does so once per frame), never inside
// the call that started the request. Every request completes exactly once, with a value or with an
// error, unless the client is destroyed first: destruction cancels the requests in flight, drops the
// rest, and runs no more callbacks.
//
// Ownership: the client owns its stores (one of the two back ends, see backend_factory.h) and the
// callbacks until they have run.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/backend/backend_error.h"
#include "platform/backend/backend_identity.h"
#include "platform/backend/backend_object.h"
#include "platform/backend/backend_query.h"
#include "platform/backend/backend_store.h"

namespace platform::backend {

using SaveDone = std::function<void(const std::optional<BackendError>& error)>;
using CountDone = std::function<void(int count, const std::optional<BackendError>& error)>;
using FindDone =
    std::function<void(const std::vector<BackendObject>& rows, const std::optional<BackendError>& error)>;
using IdentityChanged = std::function<void(const BackendIdentity& identity)>;

class BackendClient {
 public:
  // identityChanged runs from Poll() like a completion, whenever the store signs in anew or makes the
  // device's anonymous id; the caller stores the identity it receives.
  // One worker thread per store; the stores must serve the same back end and identity.
  explicit BackendClient(std::vector<std::unique_ptr<BackendStore>> stores,
                         IdentityChanged identityChanged = {});
  ~BackendClient();
  BackendClient(const BackendClient&) = delete;
  BackendClient& operator=(const BackendClient&) = delete;

  // Saves a copy of the object as it is now: a create without object id, else an update. On success
  // after a create, the object's id is set (on the main thread) just before done runs. A null object
  // completes with an error.
  void Save(std::shared_ptr<BackendObject> object, SaveDone done);
  // Counts the class's records that match the query's condition.
  void Count(BackendQuery query, CountDone done);
  // Finds at most query.limit records, in the query's order.
  void Find(BackendQuery query, FindDone done);

  // Runs the completions that have arrived, oldest first; returns how many. Never waits: a request that
  // is still running completes in a later Poll(). A callback may start new requests.
  int Poll();
  // Requests started whose completion has not run yet.
  [[nodiscard]] int Pending() const { return pending_; }
  // Waits until every request started so far has finished on its worker, so that the next Poll() runs
  // its completion. For runs that must replay frame for frame (headless): with the embedded back end's
  // one worker, completions then come in the same frames and order every time.
  void WaitForStarted();

 private:
  using Completion = std::function<void()>;
  using Job = std::function<Completion(BackendStore&)>;

  void Start(Job job);
  void Deliver(Completion completion);  // worker thread
  void Finish(Completion completion);   // worker thread: a request's own completion
  void WorkerLoop(BackendStore& store);

  std::vector<std::unique_ptr<BackendStore>> stores_;
  IdentityChanged identityChanged_;
  int pending_ = 0;
  bool polling_ = false;

  std::mutex jobsMutex_;
  std::condition_variable jobsReady_;
  std::deque<Job> jobs_;
  bool stopping_ = false;

  std::mutex doneMutex_;
  std::uint64_t started_ = 0;  // requests handed to the workers
  std::condition_variable finishedChanged_;
  std::vector<Completion> done_;
  std::uint64_t finished_ = 0;  // of those, finished on their worker

  std::vector<std::thread> workers_;  // last: they start once everything above exists
};

}  // namespace platform::backend
