/*
 * Recycles coroutine frames through per-thread free lists, and notes on a suspended routine's
 * promise what it waits for. The timed and conditional waits resume nothing themselves; they only
 * leave a deadline, frame number or condition there.
 */
#include "engine/core/routine.h"

#include "engine/core/engine.h"

namespace engine {

namespace {
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameSizes = 32;  // frames up to 2 KiB are kept; bigger ones go to the heap
struct FreeFrame {
  FreeFrame* next;
};
thread_local FreeFrame* t_freeFrames[kFrameSizes] = {};
// Rounds up: 64 bytes give class 1, 65 give class 2.
std::size_t SizeClass(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep; }
}  // namespace

void* detail::TakeRoutineFrame(std::size_t size) {
  const std::size_t k = SizeClass(size);
  if (k >= kFrameSizes) return ::operator new(size);
  if (FreeFrame* f = t_freeFrames[k]) {
    t_freeFrames[k] = f->next;
    return f;
  }
  // Takes the whole class size, so the block fits any later frame of its class.
  return ::operator new(k * kFrameStep);
}

void detail::GiveBackRoutineFrame(void* frame, std::size_t size) noexcept {
  const std::size_t k = SizeClass(size);
  if (k >= kFrameSizes) {
    ::operator delete(frame);
    return;
  }
  // The link lives in the dead frame's own memory, so keeping it needs no allocation.
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = t_freeFrames[k];
  t_freeFrames[k] = f;
}

bool Routine::await_suspend(Handle outer) noexcept {
  // The inner routine runs at once up to its first wait, as a started routine does.
  handle_.resume();
  // False resumes the outer routine at once, with no wait recorded.
  if (handle_.done()) return false;
  outer.promise().wait = WaitKind::Child;
  outer.promise().child = handle_;
  return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = Routine::WaitKind::Seconds;
  // At time 10, a wait of 1.5 seconds gives 11.5.
  h.promise().until = Engine::Current().clock().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = Routine::WaitKind::RealSeconds;
  h.promise().until = Engine::Current().clock().unscaledTime + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = Routine::WaitKind::Frame;
  h.promise().frame = Engine::Current().clock().frameCount;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
  h.promise().wait = Routine::WaitKind::Until;
  h.promise().condition = std::move(condition);
}

}  // namespace engine
