/*
 * Records quads in draw order, each with the index of the clip in force when it was added. Clips
 * are appended to one list, while a stack of indices into it tracks the nesting. Rectangles and
 * triangles both end in AddQuad, which drops what cannot be seen.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <cassert>

namespace engine::ui {

void DrawList::Clear() {
  quads_.clear();
  clips_.clear();
  stack_.clear();
}

void DrawList::PushClip(const Rect& rect) {
  Rect clip = rect;
  // The top of the stack already includes its ancestors, so one intersection covers the whole
  // nesting.
  if (!stack_.empty()) clip = clips_[static_cast<std::size_t>(stack_.back())].Intersect(rect);
  clips_.push_back(clip);
  stack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void DrawList::PopClip() {
  assert(!stack_.empty() && "PopClip without PushClip");
  // Only the index goes; the rectangle stays in clips_ because recorded quads still refer to it.
  if (!stack_.empty()) stack_.pop_back();
}

bool DrawList::Visible(const std::array<glm::vec2, 4>& corners, const glm::vec4& color) const {
  if (color.a <= 0.0f) return false;
  if (stack_.empty()) return true;
  const Rect& clip = clips_[static_cast<std::size_t>(stack_.back())];
  // Tests the bounding box, so a rotated quad may be kept though only its box overlaps the clip.
  // Merely touching an edge does not count.
  const auto [lo, hi] = render::BoundsOf(corners);
  return clip.width > 0 && clip.height > 0 && hi.x > clip.x && lo.x < clip.Right() && hi.y > clip.y &&
         lo.y < clip.Top();
}

void DrawList::AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs,
                       const glm::vec4& color, const render::Texture* texture) {
  if (!Visible(corners, color)) return;
  quads_.push_back(UiQuad{corners, uvs, color, texture, currentClip()});
}

void DrawList::AddRect(const Rect& r, const glm::vec4& color, const render::Texture* texture, const Rect& uv) {
  if (r.width <= 0 || r.height <= 0) return;
  AddQuad({glm::vec2(r.x, r.y), glm::vec2(r.Right(), r.y), glm::vec2(r.Right(), r.Top()), glm::vec2(r.x, r.Top())},
          {UvAt(uv, 0, 0), UvAt(uv, 1, 0), UvAt(uv, 1, 1), UvAt(uv, 0, 1)}, color, texture);
}

void DrawList::AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 uvA, glm::vec2 uvB, glm::vec2 uvC,
                           const glm::vec4& color, const render::Texture* texture) {
  AddQuad({a, b, c, c}, {uvA, uvB, uvC, uvC}, color, texture);
}

}  // namespace engine::ui
