#pragma once
// One seeded generator for the whole game, so a seed replays a run exactly.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  // Uniform integer in [lower, upper); lower when the range is empty.
  static int Range(int lower, int upper);
  // Uniform float in [lower, upper].
  static float Range(float lower, float upper);
  static float Value();  // [0, 1]
  static void Seed(std::uint32_t seed);
};

}  // namespace engine
