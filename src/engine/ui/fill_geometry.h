#pragma once
// The shapes of a partly filled image: how much of the rectangle a fill amount covers.
//
// Fill amounts are clamped to 0..1 (a NaN counts as 0), so a timer that overshoots or divides by zero
// never draws outside its image.

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ui_map.h"

namespace engine::ui {

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts: Left or Right for horizontal fills, Bottom or Top for vertical ones; for
// radial fills the side of the centre the sweep starts from.
enum class FillOrigin { Left, Right, Bottom, Top };

[[nodiscard]] float ClampFill(float amount);

// Horizontal and vertical fills: the covered part as fractions of the rectangle (x, y from the bottom-
// left, width, height, all 0..1).
[[nodiscard]] Rect LinearFillFraction(FillMethod method, FillOrigin origin, float amount);

// Radial fills: the covered part as a fan of triangles around the centre, in fractions of the
// rectangle (0..1 both ways, y up), three points per triangle. Empty for amount 0.
[[nodiscard]] std::vector<glm::vec2> RadialFillTriangles(FillOrigin origin, bool clockwise, float amount);
// The same fan without the heap (what a frame's drawing uses): `count` points of `points`.
struct RadialFan {
  std::array<glm::vec2, 18> points{};
  int count = 0;
};
[[nodiscard]] RadialFan RadialFillFan(FillOrigin origin, bool clockwise, float amount);

}  // namespace engine::ui
