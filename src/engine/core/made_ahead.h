#pragma once
// MadeAhead: a value made once, ahead of its first use, so that the frame that first needs it does not
// pay for the making. Start makes it on a thread of its own from now; with Making::InSpareTime on one
// of the lowest priority, which takes only the time the frames' threads (the main thread, the driver's)
// leave; with Making::AtOnce on the caller (for a value that costs nothing, such as a headless game's
// blank or silent stand-ins).
// The first Start decides; later ones do nothing. Get waits for the value, and makes it at
// once with its own maker if nothing started it. IfReady never waits: the value once made, else null
// (nothing started, still being made, or the making failed). A making that throws on its thread is
// thrown by Get; one that throws at once is thrown there and leaves the value unstarted. Safe from any
// thread.

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <utility>

namespace engine {

enum class Making { OnItsOwnThread, InSpareTime, AtOnce };

// Puts the calling thread at the lowest priority (Linux keeps a nice value per thread).
void TakeOnlySpareTime();

template <class T>
class MadeAhead {
 public:
  template <class Make>
  void Start(Make make, Making how = Making::OnItsOwnThread) {
    std::call_once(started_, [&] {
      if (how == Making::AtOnce) {
        std::promise<T> made;
        made.set_value(make());
        value_ = made.get_future().share();
      } else if (how == Making::InSpareTime) {
        value_ = std::async(std::launch::async, [make = std::move(make)]() mutable {
                   TakeOnlySpareTime();
                   return make();
                 }).share();
      } else {
        value_ = std::async(std::launch::async, std::move(make)).share();
      }
      begun_.store(true, std::memory_order_release);
    });
  }

  template <class Make>
  [[nodiscard]] const T& Get(Make make) {
    Start(std::move(make), Making::AtOnce);
    return value_.get();
  }

  [[nodiscard]] const T* IfReady() const {
    if (!begun_.load(std::memory_order_acquire)) return nullptr;
    if (value_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    try {
      return &value_.get();
    } catch (...) {
      return nullptr;
    }
  }

 private:
  std::once_flag started_;
  std::atomic<bool> begun_{false};
  std::shared_future<T> value_;
};

}  // namespace engine
