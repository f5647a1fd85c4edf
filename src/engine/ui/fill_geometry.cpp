#include "engine/ui/fill_geometry.h"

#include <array>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {

float ClampFill(float amount) {
  if (!(amount > 0.0f)) return 0.0f;  // also NaN
  return std::min(amount, 1.0f);
}

Rect LinearFillFraction(FillMethod method, FillOrigin origin, float amount) {
  const float f = ClampFill(amount);
  if (method == FillMethod::Vertical) return origin == FillOrigin::Top ? Rect{0, 1 - f, 1, f} : Rect{0, 0, 1, f};
  return origin == FillOrigin::Right ? Rect{1 - f, 0, f, 1} : Rect{0, 0, f, 1};
}

namespace {
// The point where a ray from the centre at `turns` (0 up, clockwise) meets the rectangle's edge.
glm::vec2 EdgePoint(double turns) {
  const double a = turns * 2.0 * std::numbers::pi;
  glm::dvec2 d(std::sin(a), std::cos(a));
  d /= std::max(std::abs(d.x), std::abs(d.y));
  return glm::vec2(0.5 + d.x * 0.5, 0.5 + d.y * 0.5);
}
}  // namespace

RadialFan RadialFillFan(FillOrigin origin, bool clockwise, float amount) {
  RadialFan fan;
  const float f = ClampFill(amount);
  if (f <= 0.0f) return fan;
  double start = 0.0;  // turns: Top
  if (origin == FillOrigin::Right) start = 0.25;
  if (origin == FillOrigin::Bottom) start = 0.5;
  if (origin == FillOrigin::Left) start = 0.75;
  const double sign = clockwise ? 1.0 : -1.0;
  // Break the sweep at every corner (odd eighths of a turn) so each triangle's far edge is straight.
  // At most four corners lie inside a sweep of under a turn: the stops fit a small array, kept sorted.
  std::array<double, 8> stops{};
  std::size_t n = 0;
  const auto add = [&](double s) {
    std::size_t i = n;
    for (; i > 0 && stops[i - 1] > s; --i) stops[i] = stops[i - 1];
    if (i > 0 && stops[i - 1] == s) {  // already there: undo the shift
      for (std::size_t k = i; k < n; ++k) stops[k] = stops[k + 1];
      return;
    }
    stops[i] = s;
    ++n;
  };
  add(0.0);
  // Corners lie at 1/8 + k/4 turns absolute; in sweep terms s (0..f), absolute = start + sign * s.
  for (int k = -4; k < 8; ++k) {
    const double absolute = 0.125 + 0.25 * k;
    const double s = (absolute - start) * sign;
    if (s > 0.0 && s < f && n < stops.size() - 1) add(s);
  }
  add(f);
  const glm::vec2 centre(0.5f, 0.5f);
  for (std::size_t i = 1; i < n; ++i) {
    const glm::vec2 a = EdgePoint(start + sign * stops[i - 1]);
    const glm::vec2 b = EdgePoint(start + sign * stops[i]);
    fan.points[fan.count++] = centre;
    // Counter-clockwise winding on screen either way.
    fan.points[fan.count++] = clockwise ? b : a;
    fan.points[fan.count++] = clockwise ? a : b;
  }
  return fan;
}

std::vector<glm::vec2> RadialFillTriangles(FillOrigin origin, bool clockwise, float amount) {
  const RadialFan fan = RadialFillFan(origin, clockwise, amount);
  return {fan.points.begin(), fan.points.begin() + fan.count};
}

}  // namespace engine::ui
