#pragma once
// The device's identity, shared by the Parse stores of one client (one per worker thread).
//
// Thread-safe. Signing in happens under SignInLock(), so workers that find no session at the same time
// sign in once between them. Every change is reported through the listener, on the worker that made it.

#include <functional>
#include <mutex>

#include "platform/backend/backend_identity.h"

namespace platform::backend {

class SharedIdentity {
 public:
  using Listener = std::function<void(const BackendIdentity&)>;

  explicit SharedIdentity(BackendIdentity identity) : identity_(std::move(identity)) {}

  [[nodiscard]] BackendIdentity Get() const {
    std::lock_guard lock(mutex_);
    return identity_;
  }
  void Set(const BackendIdentity& identity) {
    Listener listener;
    {
      std::lock_guard lock(mutex_);
      identity_ = identity;
      listener = listener_;
    }
    if (listener) listener(identity);
  }
  void SetListener(Listener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
  }
  [[nodiscard]] std::unique_lock<std::mutex> SignInLock() { return std::unique_lock(signInMutex_); }

 private:
  mutable std::mutex mutex_;
  std::mutex signInMutex_;
  BackendIdentity identity_;
  Listener listener_;
};

}  // namespace platform::backend
