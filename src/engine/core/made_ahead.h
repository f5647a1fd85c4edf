#pragma once
// MadeAhead: a value made once, ahead of its first use, so that the frame that first needs it does not
// pay for the making. Start makes it on a thread of its own from now; StartNow makes it at once, on
// the caller (for a value that costs nothing, such as a headless game's blank or silent stand-ins).
// The first Start or StartNow decides; later ones do nothing. Get waits for the value, and makes it at
// once with its own maker if nothing started it. A making that throws on its thread is thrown by Get;
// one that throws at once is thrown there and leaves the value unstarted. Safe from any thread.

#include <future>
#include <mutex>
#include <utility>

namespace engine {

template <class T>
class MadeAhead {
 public:
  template <class Make>
  void Start(Make make) {
    std::call_once(started_, [&] { value_ = std::async(std::launch::async, std::move(make)).share(); });
  }

  template <class Make>
  void StartNow(Make make) {
    std::call_once(started_, [&] {
      std::promise<T> made;
      made.set_value(make());
      value_ = made.get_future().share();
    });
  }

  template <class Make>
  [[nodiscard]] const T& Get(Make make) {
    StartNow(std::move(make));
    return value_.get();
  }

 private:
  std::once_flag started_;
  std::shared_future<T> value_;
};

}  // namespace engine
