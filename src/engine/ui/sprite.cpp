/*
 * Wraps a texture as a sprite, and reads the texels of a bordered sprite's middle cell to record
 * in the sprite, while it is still mutable, whether drawing that cell needs the texture.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

std::shared_ptr<const Sprite> MakeSprite(std::shared_ptr<const render::Texture> texture) {
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(texture);
  return s;
}

void ClassifySliceCentre(Sprite& sprite) {
  sprite.centre = SliceCentre::Textured;
  if (!sprite.texture || !sprite.HasBorder()) return;
  const render::Image& img = sprite.texture->Pixels();
  const auto w = static_cast<float>(img.width);
  const auto h = static_cast<float>(img.height);
  // The middle cell in texels (top-left origin), grown by two texels on every side.
  const int x0 = static_cast<int>(std::floor(sprite.uv.x * w + sprite.border.x)) - 2;
  // Worked across: a texture 64 texels wide, shown whole with side borders of 28, gives x from 28
  // - 2 = 26 up to but not including 36 + 2 = 38.
  const int x1 = static_cast<int>(std::ceil((sprite.uv.x + sprite.uv.width) * w - sprite.border.z)) + 2;
  const int y0 = static_cast<int>(std::floor(sprite.uv.y * h + sprite.border.w)) - 2;
  const int y1 = static_cast<int>(std::ceil((sprite.uv.y + sprite.uv.height) * h - sprite.border.y)) + 2;
  // A ring that leaves the texture, or borders that overlap too far, keeps the Textured set at the
  // start, which holds for any content.
  if (x0 < 0 || y0 < 0 || x1 > img.width || y1 > img.height || x0 >= x1 || y0 >= y1) return;
  const auto texel = [&](int x, int y) {
    return &img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) * 4];
  };
  const std::uint8_t* first = texel(x0, y0);
  bool same = true;
  bool clear = true;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p = texel(x, y);
      same = same && std::equal(p, p + 4, first);
      clear = clear && p[3] == 0;
    }
  }
  // Tested before `same`, because transparent texels may still differ in their colour bytes.
  if (clear) {
    sprite.centre = SliceCentre::Empty;
  } else if (same) {
    sprite.centre = SliceCentre::Solid;
    sprite.centreColour = glm::vec4(first[0], first[1], first[2], first[3]) / 255.0f;
  }
}

}  // namespace engine::ui
