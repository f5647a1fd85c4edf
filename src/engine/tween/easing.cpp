/*
 * Turns linear progress into eased progress. Evaluate clamps its input and settles both ends
 * first, so the formulas below it need not land on 0 or 1 to the last bit; the bouncing curve is
 * handed on to OutBounce.
 */
#include "engine/tween/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of the same steepness, each shifted so that neighbours meet at 1. At t = 1/d the
// first gives n/d² = 1, and the second, with t now -0.5/d, gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Exact ends for every curve: a tween must finish on its end value, not a rounding away from it.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::Default:
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::OutBack: {
      const float u = t - 1;
      // u runs from -1 to 0. At t = 0.5 this gives 1 - 0.338 + 0.425, about 1.088: already past
      // the end, to settle back.
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::InOutElastic: {
      constexpr float c = 2 * std::numbers::pi_v<float> / 4.5f;
      // At t = 0.5 the sine's argument is -1.125 * c = -pi/2, so both halves give 0.5 and join
      // without a jump.
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case Ease::OutBounce: return OutBounce(t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
  }
  return t;
}

}  // namespace engine
