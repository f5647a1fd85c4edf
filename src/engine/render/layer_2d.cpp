/*
 * Records quads for a frame and groups them into draw calls. Draw calls end in DrawQuad(), which
 * stores the quad with the index of the current clip; SplitRuns() later compares neighbours by
 * texture and clip index. Clear() starts the next frame and drops open clips too.
 */
#include "engine/render/layer_2d.h"

#include <algorithm>
#include <cassert>

namespace engine::render {

Rect Rect::Intersect(const Rect& other) const {
  const float left = std::max(x, other.x);
  const float bottom = std::max(y, other.y);
  const float right = std::min(Right(), other.Right());
  const float top = std::min(Top(), other.Top());
  // Without the clamp, rectangles that lie apart would give negative sizes.
  return Rect{left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

// Starts from the first corner rather than from zero, which would pull the origin into the box.
CornerBounds BoundsOf(const std::array<glm::vec2, 4>& corners) {
  CornerBounds b{corners[0], corners[0]};
  for (const glm::vec2& p : corners) {
    b.lo = glm::min(b.lo, p);
    b.hi = glm::max(b.hi, p);
  }
  return b;
}

void Layer2D::Clear() {
  commands_.clear();
  clips_.clear();
  stack_.clear();
}

void Layer2D::PushClip(const Rect& rect) {
  Rect r = rect;
  // The parent is already cut by its own parents, so one intersection covers the whole nesting.
  if (!stack_.empty()) r = clips_[static_cast<std::size_t>(stack_.back())].Intersect(rect);
  clips_.push_back(r);
  stack_.push_back(static_cast<int>(clips_.size() - 1));
}

void Layer2D::PopClip() {
  assert(!stack_.empty() && "PopClip without PushClip");
  // Only the stack shrinks: recorded commands still point into clips_ by index.
  if (!stack_.empty()) stack_.pop_back();
}

void Layer2D::DrawRect(const Rect& rect, const glm::vec4& color) {
  Quad2D q;
  q.corners = {glm::vec2(rect.x, rect.y), glm::vec2(rect.Right(), rect.y),
               glm::vec2(rect.Right(), rect.Top()), glm::vec2(rect.x, rect.Top())};
  q.color = color;
  DrawQuad(q);
}

void Layer2D::DrawImage(const Rect& rect, const Texture& texture, const glm::vec4& color, const Rect& uv) {
  Quad2D q;
  q.corners = {glm::vec2(rect.x, rect.y), glm::vec2(rect.Right(), rect.y),
               glm::vec2(rect.Right(), rect.Top()), glm::vec2(rect.x, rect.Top())};
  // The screen's bottom edge shows the image's lower rows: the larger v.
  q.uvs = {glm::vec2(uv.x, uv.Top()), glm::vec2(uv.Right(), uv.Top()), glm::vec2(uv.Right(), uv.y),
           glm::vec2(uv.x, uv.y)};
  q.color = color;
  q.texture = &texture;
  DrawQuad(q);
}

void Layer2D::DrawQuad(const Quad2D& quad) {
  const int clip = stack_.empty() ? -1 : stack_.back();
  if (clip >= 0) {
    const Rect& c = clips_[static_cast<std::size_t>(clip)];
    // Touching or separate clips have zero size, so their quads never reach the command list.
    if (c.width <= 0.0f || c.height <= 0.0f) return;  // clipped away entirely
  }
  commands_.push_back({quad, clip});
}

std::vector<Layer2DRun> SplitRuns(const Layer2D& layer) {
  std::vector<Layer2DRun> runs;
  SplitRuns(layer, runs);
  return runs;
}

void SplitRuns(const Layer2D& layer, std::vector<Layer2DRun>& runs) {
  runs.clear();
  const auto& cmds = layer.Commands();
  for (std::uint32_t i = 0; i < cmds.size(); ++i) {
    // A filled `runs` means i is at least 1, so i - 1 is valid. Textures A, A, B under one clip
    // give {0, 2} and {2, 1}.
    const bool same =
        !runs.empty() && cmds[i - 1].quad.texture == cmds[i].quad.texture && cmds[i - 1].clip == cmds[i].clip;
    if (same) {
      ++runs.back().count;
    } else {
      runs.push_back({i, 1});
    }
  }
}

}  // namespace engine::render
