#pragma once
// Sprite: a picture for an Image: a texture, the part of it to show, and optional nine-slice borders.
//
// Sprites are shared and immutable once made (std::shared_ptr<const Sprite>). With borders, a Sliced
// image keeps the corners at their size and stretches the edges and the middle, which is how rounded
// panels of any size come from one small texture.

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/texture.h"
#include "engine/ui/ui_map.h"

namespace engine::ui {

struct Sprite {
  std::shared_ptr<const render::Texture> texture;
  Rect uv{0, 0, 1, 1};              // normalised, top-left origin
  glm::vec4 border{0.0f};           // texture pixels: left, bottom, right, top
  float borderUnits = 1.0f;         // canvas units per border pixel when drawn

  [[nodiscard]] bool HasBorder() const { return border != glm::vec4(0.0f); }
};

// A sprite of the whole texture, without borders.
[[nodiscard]] std::shared_ptr<const Sprite> MakeSprite(std::shared_ptr<const render::Texture> texture);

}  // namespace engine::ui
