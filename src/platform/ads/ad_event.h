#pragma once
// One event of an advert (loaded, closed, ...): the listeners subscribed to it.
//
// Subscribing (+=) and clearing are safe from any thread. The SDK raises the event on its own worker
// thread with the advert's dispatch lock held, so an advert's Destroy() waits for a listener of that
// advert that is running. A listener may subscribe more listeners (they hear the next raise) and may
// call any SDK operation, including Destroy() of its own advert.

#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::ads {

class AdCore;

template <class... Args>
class AdEvent {
 public:
  using Listener = std::function<void(Args...)>;

  explicit AdEvent(std::recursive_mutex& dispatchLock) : lock_(dispatchLock) {}
  AdEvent(const AdEvent&) = delete;
  AdEvent& operator=(const AdEvent&) = delete;

  // Adds a listener; an empty function is ignored.
  AdEvent& operator+=(Listener listener) {
    std::lock_guard guard(lock_);
    if (listener) listeners_.push_back(std::move(listener));
    return *this;
  }
  void Clear() {
    std::lock_guard guard(lock_);
    listeners_.clear();
  }
  [[nodiscard]] std::size_t listenerCount() const {
    std::lock_guard guard(lock_);
    return listeners_.size();
  }

 private:
  friend class AdCore;  // only the SDK raises events

  // Calls every listener in subscription order. The caller holds the dispatch lock.
  template <class... CallArgs>
  void Raise(const CallArgs&... args) {
    const std::vector<Listener> snapshot = listeners_;  // listeners may subscribe while we walk
    for (const Listener& listener : snapshot) listener(args...);
  }

  std::recursive_mutex& lock_;
  std::vector<Listener> listeners_;
};

}  // namespace platform::ads
