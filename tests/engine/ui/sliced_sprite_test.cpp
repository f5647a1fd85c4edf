// A sliced sprite's middle cell is drawn as a plain rectangle when its texels are all one colour and
// left out when they are all transparent, and the panel looks exactly as it did with every cell
// sampled from the texture.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_sprites.h"
#include "engine/ui/sprite.h"

namespace engine::ui {
namespace {

// What a draw list blends into the pixel at `p`, premultiplied (a texel of alpha 0 adds nothing),
// with nearest texels (the cells of one sliced sprite never overlap, so the first quad that holds the
// point is the one).
glm::vec4 Premultiplied(glm::vec4 c) { return {glm::vec3(c) * c.a, c.a}; }

glm::vec4 ColourAt(const DrawList& list, glm::vec2 p) {
  for (const UiQuad& q : list.quads()) {
    const glm::vec2 lo = q.corners[0];
    const glm::vec2 hi = q.corners[2];
    if (p.x < lo.x || p.x >= hi.x || p.y < lo.y || p.y >= hi.y) continue;
    if (q.texture == nullptr) return Premultiplied(q.color);
    const glm::vec2 f = (p - lo) / (hi - lo);
    const glm::vec2 uv = glm::mix(glm::mix(q.uvs[0], q.uvs[1], f.x), glm::mix(q.uvs[3], q.uvs[2], f.x), f.y);
    const render::Image& img = q.texture->Pixels();
    const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(img.width)), 0, img.width - 1);
    const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(img.height)), 0, img.height - 1);
    const std::uint8_t* t = &img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) * 4];
    return Premultiplied(q.color * glm::vec4(t[0], t[1], t[2], t[3]) / 255.0f);
  }
  return glm::vec4(0.0f);
}

struct PanelCase {
  std::string name;
  std::shared_ptr<const Sprite> sprite;
  SliceCentre centre;
};

TEST(SlicedSprite, TheMiddleIsPlainOrLeftOutAndThePanelLooksTheSame) {
  // A sprite whose middle is one colour but whose ring of neighbours is not: filtering would blend
  // them, so it must stay textured.
  render::Image nearlyFlat = RoundedRectImage(12);
  for (int y = 0; y < nearlyFlat.height; ++y) nearlyFlat.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(nearlyFlat.width) + 11) * 4] = 100;
  auto ringed = std::make_shared<Sprite>();
  ringed->texture = render::Texture::Create(nearlyFlat);
  ringed->border = glm::vec4(12.0f);
  ClassifySliceCentre(*ringed);

  const PanelCase cases[] = {
      {"filled panel", MakeRoundedSprite(24), SliceCentre::Solid},
      {"thin outline", MakeRoundedSprite(20, 3.0f), SliceCentre::Empty},
      {"soft shadow", MakeShadowSprite(40, 28), SliceCentre::Solid},
      {"a different texel beside the middle", ringed, SliceCentre::Textured},
      {"no room for a ring", MakeRoundedSprite(2), SliceCentre::Textured},
  };
  const glm::vec4 tint(0.2f, 0.5f, 0.9f, 0.7f);
  const Rect rects[] = {{10, 20, 300, 180}, {0, 0, 61, 59}, {5, 5, 400, 40}};
  for (const PanelCase& c : cases) {
    EXPECT_EQ(c.sprite->centre, c.centre) << c.name;
    Sprite reference = *c.sprite;
    reference.centre = SliceCentre::Textured;
    for (const Rect& r : rects) {
      DrawList fast;
      DrawList slow;
      DrawSlicedSprite(fast, *c.sprite, r, {0.5f, 0.5f}, tint);
      DrawSlicedSprite(slow, reference, r, {0.5f, 0.5f}, tint);
      int textured = 0;
      for (const UiQuad& q : fast.quads()) textured += q.texture != nullptr ? 1 : 0;
      const int middles = c.centre == SliceCentre::Textured ? 1 : 0;
      EXPECT_LE(textured, 8 + middles) << c.name << ": the middle is still sampled";
      for (float y = r.y + 0.5f; y < r.Top(); y += 1.0f) {
        for (float x = r.x + 0.5f; x < r.Right(); x += 1.0f) {
          const glm::vec4 want = ColourAt(slow, {x, y});
          const glm::vec4 got = ColourAt(fast, {x, y});
          ASSERT_LT(glm::length(want - got), 1e-5f) << c.name << " at " << x << ", " << y << " in a panel of "
                                                    << r.width << " x " << r.height;
        }
      }
    }
  }
}

}  // namespace
}  // namespace engine::ui
