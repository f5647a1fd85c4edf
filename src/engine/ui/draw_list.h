#pragma once
// DrawList: what the UI draws in a frame, as quads in draw order with clip rectangles. The UI records
// it headless (tests read it); layer_adapter.h hands it to the renderer's 2D layer.
//
// Coordinates are screen pixels, origin bottom-left, y up. Texture coordinates follow render::Texture:
// (0, 0) is the texture's top-left pixel. Colours are straight RGBA. Quads that are fully transparent
// or fully outside their clip are dropped as they are added.

#include <array>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/texture.h"
#include "engine/ui/ui_map.h"

namespace engine::ui {

struct UiQuad {
  // Counter-clockwise from the bottom-left: bottom-left, bottom-right, top-right, top-left.
  std::array<glm::vec2, 4> corners{};
  std::array<glm::vec2, 4> uvs{glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0), glm::vec2(0, 0)};
  glm::vec4 color{1.0f};
  const render::Texture* texture = nullptr;  // null: plain colour
  int clip = -1;                             // index into clips(), -1 for none
};

class DrawList {
 public:
  void Clear();

  // Later quads are clipped to this rectangle intersected with the current clip, until PopClip.
  void PushClip(const Rect& rect);
  void PopClip();
  [[nodiscard]] int currentClip() const { return stack_.empty() ? -1 : stack_.back(); }

  // `uv` is the texture rectangle (top-left origin, normalised) stretched over `rect`.
  void AddRect(const Rect& rect, const glm::vec4& color, const render::Texture* texture = nullptr,
               const Rect& uv = Rect{0, 0, 1, 1});
  void AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs, const glm::vec4& color,
               const render::Texture* texture);
  // A triangle, drawn as a quad whose last two corners coincide.
  void AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 uvA, glm::vec2 uvB, glm::vec2 uvC,
                   const glm::vec4& color, const render::Texture* texture);

  [[nodiscard]] const std::vector<UiQuad>& quads() const { return quads_; }
  [[nodiscard]] const std::vector<Rect>& clips() const { return clips_; }
  [[nodiscard]] std::size_t clipDepth() const { return stack_.size(); }

 private:
  [[nodiscard]] bool Visible(const std::array<glm::vec2, 4>& corners, const glm::vec4& color) const;
  std::vector<UiQuad> quads_;
  std::vector<Rect> clips_;
  std::vector<int> stack_;
};

// The texture rectangle `uv` at fraction (fx, fy) of the drawn rectangle, fy counted from the bottom.
[[nodiscard]] inline glm::vec2 UvAt(const Rect& uv, float fx, float fy) {
  return {uv.x + fx * uv.width, uv.y + (1.0f - fy) * uv.height};
}

}  // namespace engine::ui
