#include "engine/core/routine.h"

#include "engine/core/engine.h"

namespace engine {

bool Routine::await_suspend(Handle outer) noexcept {
  // The inner routine runs at once up to its first wait, as a started routine does.
  handle_.resume();
  if (handle_.done()) return false;
  outer.promise().wait = WaitKind::Child;
  outer.promise().child = handle_;
  return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = Routine::WaitKind::Seconds;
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
