#pragma once
// Routines: game logic written as straight-line C++20 coroutines.
//
//   engine::Routine Fade() {
//     co_await engine::WaitForSeconds(1.5f);            // scaled time
//     co_await engine::NextFrame();                      // one frame
//     co_await engine::WaitUntil([&] { return ready; }); // checked once per frame
//     co_await OtherRoutine();                           // runs it to its end first
//   }
//   StartCoroutine(Fade());
//
// A Routine is move-only and owned by the engine once started; it is destroyed (with its frame and
// locals) when it ends, when it is stopped, or when its behaviour's object is hidden or destroyed.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

namespace detail {
// Routine frames come from free lists of their size (per thread, in steps of 64 bytes up to 2 KiB),
// so a routine started again in a steady frame takes the frame of one that ended.
void* TakeRoutineFrame(std::size_t size);
void GiveBackRoutineFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

class Routine {
 public:
  enum class WaitKind { None, Seconds, RealSeconds, Frame, Until, Child };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;             // Seconds: scaled time; RealSeconds: unscaled time
    std::int64_t frame = 0;       // Frame: the frame in which it waited
    std::function<bool()> condition;
    std::coroutine_handle<promise_type> child;  // Child: the routine awaited
    std::exception_ptr error;

    static void* operator new(std::size_t size) { return detail::TakeRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { detail::GiveBackRoutineFrame(frame, size); }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }
  [[nodiscard]] bool done() const { return !handle_ || handle_.done(); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine from another runs the inner one first.
  bool await_ready() const noexcept { return done(); }
  bool await_suspend(Handle outer) noexcept;  // starts the inner routine; false if it ended at once
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Waits this many seconds of scaled game time.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits this many seconds of real time, ignoring the time scale.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the first frame in which the condition holds (checked once per frame).
// Capture only `this` or references in the condition: g++ 12 destroys the captured copies of a lambda
// made inside a co_await expression twice (a captured Ref or shared_ptr then corrupts the heap).
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
