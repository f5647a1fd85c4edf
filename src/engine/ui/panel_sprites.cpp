/*
 * Turns signed distances from a shape's edge into alpha, writes it into a white RGBA buffer and
 * wraps that in a sprite. Each shape passes an alpha function to WhiteWithAlpha, which samples it
 * at pixel centres and clamps it. SpriteOf then creates the texture and sets the slice border,
 * which has to match the corner size drawn.
 */
#include "engine/ui/panel_sprites.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Signed distance from a pixel centre to a rounded box centred in a size x size image.
float RoundedBoxDistance(float px, float py, float half, float radius) {
  // Radius 8 gives half 9. At (0.5, 9.5) qx is 7.5 and qy -0.5, so the distance is 7.5 - 8 = -0.5,
  // just inside the edge.
  const float qx = std::abs(px - half) - (half - radius);
  const float qy = std::abs(py - half) - (half - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

render::Image WhiteWithAlpha(int size, auto alphaAt) {
  render::Image img;
  img.width = img.height = size;
  img.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float a = std::clamp(alphaAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
      std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
    }
  }
  return img;
}

std::shared_ptr<const Sprite> SpriteOf(const render::Image& img, float border) {
  auto s = std::make_shared<Sprite>();
  s->texture = render::Texture::Create(img);
  s->border = glm::vec4(border);
  ClassifySliceCentre(*s);
  return s;
}

}  // namespace

render::Image RoundedRectImage(int radius, float outlineWidth) {
  radius = std::clamp(radius, 2, 256);
  const int size = radius * 2 + 2;  // two stretchable pixels in the middle
  const float half = static_cast<float>(size) * 0.5f;
  const auto r = static_cast<float>(radius);
  return WhiteWithAlpha(size, [&](float x, float y) {
    const float d = RoundedBoxDistance(x, y, half, r);
    float a = 0.5f - d;  // one pixel of anti-aliasing across the edge
    // The second term fades the inside out: with width 2, distances -0.5 and -1.5 keep alpha 1,
    // while -2.5 gives 0.
    if (outlineWidth > 0.0f) a = std::min(a, 0.5f + d + outlineWidth);
    return a;
  });
}

std::shared_ptr<const Sprite> MakeRoundedSprite(int radius, float outlineWidth) {
  // Clamped here as well as in RoundedRectImage, so the border equals the radius really drawn: a
  // request for 1 uses 2 for both.
  radius = std::clamp(radius, 2, 256);
  return SpriteOf(RoundedRectImage(radius, outlineWidth), static_cast<float>(radius));
}

render::Image DiscImage(int diameter) {
  diameter = std::clamp(diameter, 8, 1024);
  const float half = static_cast<float>(diameter) * 0.5f;
  // Reduces to half minus the distance from the centre, so alpha reaches 0 exactly where the
  // circle touches the image's sides.
  return WhiteWithAlpha(diameter, [&](float x, float y) { return 0.5f - (std::hypot(x - half, y - half) - half + 0.5f); });
}

std::shared_ptr<const Sprite> MakeDiscSprite(int diameter) { return SpriteOf(DiscImage(diameter), 0.0f); }

std::shared_ptr<const Sprite> MakeShadowSprite(int radius, int blur) {
  radius = std::clamp(radius, 2, 256);
  blur = std::clamp(blur, 1, 128);
  const int edge = radius + blur;
  const int size = edge * 2 + 2;
  const float half = static_cast<float>(size) * 0.5f;
  const auto r = static_cast<float>(radius);
  const auto b = static_cast<float>(blur);
  const render::Image img = WhiteWithAlpha(size, [&](float x, float y) {
    const float d = RoundedBoxDistance(x, y, half, r + b);  // shape grown by the blur
    // The grown shape ends at the image's sides, where t is 0; the unblurred edge lies `blur`
    // further in, at t = 0.5 and alpha 0.5. Full alpha needs a depth of twice the blur, so a blur
    // above the radius leaves even the middle partly transparent.
    const float t = std::clamp(-d / (2.0f * b), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
  });
  return SpriteOf(img, static_cast<float>(edge));
}

}  // namespace engine::ui
