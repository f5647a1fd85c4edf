/*
 * Draws from the engine's one generator, so the order of calls matters.
 */
#include "engine/core/random.h"

#include "engine/core/engine.h"

namespace engine {

int Random::Range(int lower, int upper) {
  // An empty range takes no number from the generator.
  if (upper <= lower) return lower;
  // Both ends are included here: Range(0, 3) gives 0 to 2.
  std::uniform_int_distribution<int> d(lower, upper - 1);
  return d(Engine::Current().random());
}

float Random::Range(float lower, float upper) {
  if (upper <= lower) return lower;
  std::uniform_real_distribution<float> d(lower, upper);
  return d(Engine::Current().random());
}

float Random::Value() { return Range(0.0f, 1.0f); }

void Random::Seed(std::uint32_t seed) { Engine::Current().random().seed(seed); }

}  // namespace engine
