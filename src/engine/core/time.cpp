/*
 * Forwards each static call to the current engine's one clock, so an engine must exist before any
 * of them is used.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

float Time::deltaTime() {
  const Clock& c = Engine::Current().clock();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Current().clock().fixedDeltaTime; }
float Time::timeScale() { return Engine::Current().clock().timeScale; }
// A negative scale becomes 0, and so does NaN, because std::max keeps its first argument when the
// comparison is false.
void Time::SetTimeScale(float scale) { Engine::Current().clock().timeScale = std::max(0.0f, scale); }
double Time::time() { return Engine::Current().clock().time; }
double Time::unscaledTime() { return Engine::Current().clock().unscaledTime; }
std::int64_t Time::frameCount() { return Engine::Current().clock().frameCount; }

}  // namespace engine
