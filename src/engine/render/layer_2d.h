#pragma once
// The 2D layer drawn over the 3D scene: coloured or textured quads in submission order, clipped to
// nested rectangles. The UI toolkit records a frame into it; the renderer draws it last.
//
// Coordinates are pixels of the render target, origin bottom-left, y growing upwards. Colours are
// straight (not premultiplied) RGBA and blend over what is below. Consecutive quads with the same
// texture and clip rectangle are drawn together, so a label's glyphs cost one draw.
//
// Textures are referenced, not owned: keep them alive until the layer has been drawn (the UI keeps its
// atlas and panel images for as long as it runs). Clear the layer at the start of every frame.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/texture.h"

namespace engine::render {

struct Rect {
  float x = 0.0f;  // left
  float y = 0.0f;  // bottom
  float width = 0.0f;
  float height = 0.0f;

  [[nodiscard]] float Right() const { return x + width; }
  [[nodiscard]] float Top() const { return y + height; }
  [[nodiscard]] bool Contains(glm::vec2 p) const {
    return p.x >= x && p.x < Right() && p.y >= y && p.y < Top();
  }
  [[nodiscard]] Rect Intersect(const Rect& other) const;  // zero-sized when they do not overlap
};

// Corners counter-clockwise on screen from the bottom-left: bottom-left, bottom-right, top-right, top-left.
struct Quad2D {
  std::array<glm::vec2, 4> corners{};
  std::array<glm::vec2, 4> uvs{glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0), glm::vec2(0, 0)};
  glm::vec4 color{1.0f};
  const Texture* texture = nullptr;  // null: a plain coloured quad
};

// The smallest axis-aligned box holding four corners (of a quad, turned or not).
struct CornerBounds {
  glm::vec2 lo;
  glm::vec2 hi;
};
[[nodiscard]] CornerBounds BoundsOf(const std::array<glm::vec2, 4>& corners);

struct Layer2DCommand {
  Quad2D quad;
  int clip = -1;  // index into Layer2D::Clips(), -1 for none
};

class Layer2D {
 public:
  void Clear();

  // Limits later quads to this rectangle, intersected with the current clip, until the matching Pop.
  void PushClip(const Rect& rect);
  void PopClip();  // a Pop without a Push is our bug: asserted, ignored in release builds

  void DrawRect(const Rect& rect, const glm::vec4& color);
  // Draws `uv` of the texture (top-left origin, normalised) stretched over `rect`, tinted by `color`.
  void DrawImage(const Rect& rect, const Texture& texture, const glm::vec4& color = glm::vec4(1.0f),
                 const Rect& uv = Rect{0.0f, 0.0f, 1.0f, 1.0f});
  void DrawQuad(const Quad2D& quad);  // any four corners: rotated or skewed quads

  [[nodiscard]] const std::vector<Layer2DCommand>& Commands() const { return commands_; }
  [[nodiscard]] const std::vector<Rect>& Clips() const { return clips_; }
  [[nodiscard]] std::size_t ClipDepth() const { return stack_.size(); }

 private:
  std::vector<Layer2DCommand> commands_;
  std::vector<Rect> clips_;
  std::vector<int> stack_;
};

// Runs of consecutive commands that share texture and clip: what one 2D draw call covers.
struct Layer2DRun {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};
[[nodiscard]] std::vector<Layer2DRun> SplitRuns(const Layer2D& layer);
// The same into `out` (cleared first), reusing its storage from frame to frame.
void SplitRuns(const Layer2D& layer, std::vector<Layer2DRun>& out);

}  // namespace engine::render
