#include "engine/ui/image.h"

#include <algorithm>

namespace engine::ui {

void Image::Populate(const GraphicDraw& draw) {
  const glm::vec4 colour = DrawColor();
  const Rect& r = draw.world;
  const render::Texture* tex = sprite ? sprite->texture.get() : nullptr;
  const Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
  const bool sliced = sprite && sprite->HasBorder();

  if (type == ImageType::Filled) {
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
      const RadialFan fan = RadialFillFan(fillOrigin, fillClockwise, fillAmount_);
      const auto& tri = fan.points;
      for (std::size_t i = 0; i + 2 < static_cast<std::size_t>(fan.count); i += 3) {
        const auto at = [&](glm::vec2 f) { return glm::vec2(r.x + f.x * r.width, r.y + f.y * r.height); };
        draw.out->AddTriangle(at(tri[i]), at(tri[i + 1]), at(tri[i + 2]), UvAt(uv, tri[i].x, tri[i].y),
                              UvAt(uv, tri[i + 1].x, tri[i + 1].y), UvAt(uv, tri[i + 2].x, tri[i + 2].y), colour, tex);
      }
      return;
    }
    const Rect f = LinearFillFraction(fillMethod, fillOrigin, fillAmount_);
    const Rect part{r.x + f.x * r.width, r.y + f.y * r.height, f.width * r.width, f.height * r.height};
    if (sliced) {
      // A rounded bar keeps its round ends: the whole bar drawn, clipped to the filled part.
      draw.out->PushClip(part);
      DrawSlicedSprite(*draw.out, *sprite, r, draw.map.scale, colour);
      draw.out->PopClip();
      return;
    }
    const Rect partUv{uv.x + f.x * uv.width, uv.y + (1.0f - f.y - f.height) * uv.height, f.width * uv.width,
                      f.height * uv.height};
    draw.out->AddRect(part, colour, tex, partUv);
    return;
  }
  if (type == ImageType::Sliced && sliced) {
    DrawSlicedSprite(*draw.out, *sprite, r, draw.map.scale, colour);
    return;
  }
  draw.out->AddRect(r, colour, tex, uv);
}

void DrawSlicedSprite(DrawList& out, const Sprite& s, const Rect& r, glm::vec2 unitsToPixels, const glm::vec4& colour) {
  if (!s.texture) return;
  const auto tw = static_cast<float>(s.texture->Width());
  const auto th = static_cast<float>(s.texture->Height());
  glm::vec4 b = s.border * s.borderUnits * glm::vec4(unitsToPixels.x, unitsToPixels.y, unitsToPixels.x, unitsToPixels.y);
  const float sx = (b.x + b.z) > r.width && (b.x + b.z) > 0 ? r.width / (b.x + b.z) : 1.0f;
  const float sy = (b.y + b.w) > r.height && (b.y + b.w) > 0 ? r.height / (b.y + b.w) : 1.0f;
  b *= std::min(sx, sy);
  const float xs[4] = {r.x, r.x + b.x, r.Right() - b.z, r.Right()};
  const float ys[4] = {r.y, r.y + b.y, r.Top() - b.w, r.Top()};
  // Texture coordinates: v grows downwards, so the bottom border is at the end of the range.
  const Rect& uv = s.uv;
  const float us[4] = {uv.x, uv.x + s.border.x / tw, uv.x + uv.width - s.border.z / tw, uv.x + uv.width};
  const float vs[4] = {uv.y + uv.height, uv.y + uv.height - s.border.y / th, uv.y + s.border.w / th, uv.y};
  // The cells do not overlap, so their order is free: the edge cells first, in one run of the
  // texture, then the middle, which may be a plain rectangle (a run of its own) or nothing.
  const auto cell = [&](int i, int j) { return Rect{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}; };
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const Rect c = cell(i, j);
      if (c.width <= 0 || c.height <= 0 || (i == 1 && j == 1)) continue;
      out.AddRect(c, colour, s.texture.get(), Rect{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]});
    }
  }
  const Rect middle = cell(1, 1);
  if (middle.width <= 0 || middle.height <= 0) return;
  switch (s.centre) {
    case SliceCentre::Empty:
      break;
    case SliceCentre::Solid:
      out.AddRect(middle, colour * s.centreColour);
      break;
    case SliceCentre::Textured:
      out.AddRect(middle, colour, s.texture.get(), Rect{us[1], vs[2], us[2] - us[1], vs[1] - vs[2]});
      break;
  }
}

}  // namespace engine::ui
