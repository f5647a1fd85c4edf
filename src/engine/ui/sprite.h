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

// What the middle cell of a sliced sprite holds. A panel's middle is most of its pixels: drawn as a
// plain rectangle (Solid) or not at all (Empty) it costs a software rasteriser no texture fetch.
enum class SliceCentre {
  Textured,  // anything: sampled from the texture
  Solid,     // every texel the same colour, `centreColour`
  Empty,     // every texel fully transparent
};

struct Sprite {
  std::shared_ptr<const render::Texture> texture;
  Rect uv{0, 0, 1, 1};              // normalised, top-left origin
  glm::vec4 border{0.0f};           // texture pixels: left, bottom, right, top
  float borderUnits = 1.0f;         // canvas units per border pixel when drawn
  SliceCentre centre = SliceCentre::Textured;
  glm::vec4 centreColour{1.0f};     // straight RGBA 0..1, for SliceCentre::Solid

  [[nodiscard]] bool HasBorder() const { return border != glm::vec4(0.0f); }
};

// A sprite of the whole texture, without borders.
[[nodiscard]] std::shared_ptr<const Sprite> MakeSprite(std::shared_ptr<const render::Texture> texture);

// Looks at the texels of the sprite's middle cell and a ring of two texels around it (what filtering
// and the first mipmap level reach into) and sets `centre` and `centreColour`: Solid or Empty only when the texture could not
// draw the middle any other way.
void ClassifySliceCentre(Sprite& sprite);

}  // namespace engine::ui
