#pragma once
// Guarded: run a call; if it throws, log one error line naming the caller and carry on. The engine's
// promise that a fault in one behaviour, callback, listener or builder never stops the frame.
//
//   Guarded("Tween callback failed", [&] { s.onComplete(); });
//   const bool built = Guarded([&] { return "Template " + prefab.name() + " failed"; },
//                              [&] { prefab.Build(root); });
//
// `caller` is a text or a callable that returns one; a callable is only called when there is an error
// to log, so a guard on every frame's work costs nothing to name. The line reads
// "<caller>: <what the exception says>" ("<caller>: unknown fault" for an exception that is not a
// std::exception). Returns true when the call finished, false when it threw.

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/log.h"

namespace engine {

namespace detail {
template <class Caller>
std::string CallerText(const Caller& caller) {
  if constexpr (std::is_invocable_v<const Caller&>) {
    return std::string(caller());
  } else {
    return std::string(std::string_view(caller));
  }
}
}  // namespace detail

template <class Caller, class Work>
bool Guarded(const Caller& caller, Work&& work) noexcept {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    Log::Error(detail::CallerText(caller) + ": " + e.what());
  } catch (...) {
    Log::Error(detail::CallerText(caller) + ": unknown fault");
  }
  return false;
}

}  // namespace engine
