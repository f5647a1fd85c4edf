#include "engine/ui/ui_map.h"

#include <algorithm>

namespace engine::ui {

glm::vec2 UiMap::Inverse(glm::vec2 screen) const {
  const glm::vec2 d = screen - offset;
  return {scale.x != 0.0f ? d.x / scale.x : 0.0f, scale.y != 0.0f ? d.y / scale.y : 0.0f};
}

Rect UiMap::Apply(const Rect& r) const {
  const glm::vec2 a = Apply(glm::vec2(r.x, r.y));
  const glm::vec2 b = Apply(glm::vec2(r.Right(), r.Top()));
  const glm::vec2 lo = glm::min(a, b);
  const glm::vec2 hi = glm::max(a, b);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

UiMap UiMap::ScaledAbout(glm::vec2 pivot, glm::vec2 s) const {
  UiMap out;
  out.scale = scale * s;
  out.offset = Apply(pivot) - out.scale * pivot;
  return out;
}

}  // namespace engine::ui
