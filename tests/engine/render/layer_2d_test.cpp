// The 2D layer: order kept, clips nested by intersection, and runs broken exactly where a draw must be.

#include "engine/render/layer_2d.h"

#include <gtest/gtest.h>

#include "engine/render/null_renderer.h"

namespace engine::render {
namespace {

TEST(Rect, Intersection) {
  struct Case {
    Rect a, b, expected;
  };
  // Fields run x, y, width, height. In the last row the first rect spans -5 to 5 on both axes and
  // the second spans 0 to 2 by -10 to 20, so they share 0 to 2 by -5 to 5. Rects that miss each
  // other must give a size of zero, never a negative one.
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
      {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},      // inside
      {{0, 0, 10, 10}, {20, 20, 5, 5}, {20, 20, 0, 0}},  // apart: empty
      {{0, 0, 10, 10}, {10, 0, 5, 10}, {10, 0, 0, 10}},  // touching edge: empty
      {{-5, -5, 10, 10}, {0, -10, 2, 30}, {0, -5, 2, 10}},
  };
  for (const Case& c : cases) {
    const Rect r = c.a.Intersect(c.b);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
  }
}

TEST(Layer2D, NestedClipsIntersectAndPopRestores) {
  Layer2D layer;
  layer.DrawRect({0, 0, 5, 5}, glm::vec4(1));
  layer.PushClip({0, 0, 100, 100});
  // This clip spans 50 to 150, and the one around it ends at 100, so 50 units remain on each axis.
  layer.PushClip({50, 50, 100, 100});
  layer.DrawRect({0, 0, 5, 5}, glm::vec4(1));
  layer.PopClip();
  layer.DrawRect({0, 0, 5, 5}, glm::vec4(1));
  layer.PopClip();
  layer.DrawRect({0, 0, 5, 5}, glm::vec4(1));
  const auto& cmds = layer.Commands();
  ASSERT_EQ(cmds.size(), 4u);
  EXPECT_EQ(cmds[0].clip, -1);
  // A clip is an index into Clips(), with -1 for none. The test must stop here on -1, because the
  // cast below would turn it into a huge index.
  ASSERT_GE(cmds[1].clip, 0);
  const Rect inner = layer.Clips()[static_cast<std::size_t>(cmds[1].clip)];
  EXPECT_FLOAT_EQ(inner.x, 50);
  EXPECT_FLOAT_EQ(inner.width, 50);
  EXPECT_FLOAT_EQ(inner.height, 50);
  const Rect outer = layer.Clips()[static_cast<std::size_t>(cmds[2].clip)];
  EXPECT_FLOAT_EQ(outer.width, 100);
  EXPECT_EQ(cmds[3].clip, -1);
  EXPECT_EQ(layer.ClipDepth(), 0u);
}

TEST(Layer2D, QuadsInsideAnEmptyClipAreDropped) {
  Layer2D layer;
  layer.PushClip({0, 0, 10, 10});
  // 0 to 10 and 20 to 30 share nothing, so the nested clip is empty and the draw must record no
  // command, although its rect covers both.
  layer.PushClip({20, 20, 10, 10});
  layer.DrawRect({0, 0, 50, 50}, glm::vec4(1));
  EXPECT_TRUE(layer.Commands().empty());
}

TEST(Layer2D, ImageMapsTheTopOfItsCellToTheTopOfTheRect) {
  auto atlas = Texture::Create(64, 32);
  Layer2D layer;
  // Atlas cell at pixels (16, 8) size 8 x 4, in normalised top-left coordinates.
  layer.DrawImage({100, 200, 80, 40}, *atlas, glm::vec4(1), {16.0f / 64, 8.0f / 32, 8.0f / 64, 4.0f / 32});
  const Quad2D& q = layer.Commands().at(0).quad;
  // Screen y grows upwards while v grows downwards, so the top edge is y = 200 + 40 = 240 and
  // takes the smaller v, 8 / 32 = 0.25.
  EXPECT_EQ(q.corners[3], glm::vec2(100, 240));  // top-left on screen
  EXPECT_EQ(q.uvs[3], glm::vec2(0.25f, 0.25f));  // top-left of the cell
  EXPECT_EQ(q.corners[1], glm::vec2(180, 200));  // bottom-right on screen
  // The far side of the cell: (16 + 8) / 64 and (8 + 4) / 32 are both 0.375.
  EXPECT_EQ(q.uvs[1], glm::vec2(0.375f, 0.375f));
  EXPECT_EQ(q.texture, atlas.get());
}

TEST(Layer2D, RunsBreakOnTextureOrClipChangesOnly) {
  auto glyphs = Texture::Create(8, 8);
  auto panel = Texture::Create(8, 8);
  Layer2D layer;
  layer.DrawImage({0, 0, 10, 10}, *panel);  // run 1
  layer.DrawImage({0, 0, 1, 1}, *glyphs);   // run 2: a label's glyphs ...
  layer.DrawImage({1, 0, 1, 1}, *glyphs);
  layer.DrawImage({2, 0, 1, 1}, *glyphs);
  layer.DrawRect({0, 0, 3, 3}, glm::vec4(1));  // run 3: untextured
  layer.DrawRect({5, 0, 3, 3}, glm::vec4(0.5f));
  layer.PushClip({0, 0, 4, 4});
  // The rect starts at x = 5, outside the 4-wide clip, yet the counts below include it: a clip
  // that is not empty does not drop quads that miss it.
  layer.DrawRect({5, 0, 3, 3}, glm::vec4(0.5f));  // run 4: same texture, new clip
  layer.PopClip();
  // The glyph texture returns here but cannot join run 2, since that would move this quad beneath
  // those drawn in between.
  layer.DrawImage({0, 0, 1, 1}, *glyphs);  // run 5
  const auto runs = SplitRuns(layer);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[1].first, 1u);
  EXPECT_EQ(runs[1].count, 3u);
  // The two rects differ in colour only, which does not break a run.
  EXPECT_EQ(runs[2].count, 2u);

  NullRenderer r;
  r.BeginFrame({540, 960});
  r.DrawLayer(layer);
  r.EndFrame();
  EXPECT_EQ(r.LastFrame().drawCalls, 5);
  EXPECT_EQ(r.LastFrame().quads, 8);
}

TEST(Texture, SetPixelsClipsToTheTextureAndBumpsTheVersion) {
  auto t = Texture::Create(4, 4);
  const auto v0 = t->Version();
  const std::vector<std::uint8_t> grey(3 * 3 * 4, 77);
  std::vector<std::uint8_t> block(3 * 3 * 4);
  for (std::size_t i = 0; i < block.size(); i += 4) block[i] = 200, block[i + 3] = 255;
  // The block covers 2 to 4 on each axis and the texture ends at 3, so 2 x 2 pixels land.
  t->SetPixels(2, 2, 3, 3, block);  // hangs over the right and bottom edges
  EXPECT_GT(t->Version(), v0);
  const Image& img = t->Pixels();
  auto at = [&](int x, int y) {
    // The first 4 is the texture's width, the last one the bytes per pixel; the result is the red
    // byte.
    return img.rgba[(static_cast<std::size_t>(y) * 4 + static_cast<std::size_t>(x)) * 4];
  };
  EXPECT_EQ(at(2, 2), 200);
  EXPECT_EQ(at(3, 3), 200);
  EXPECT_EQ(at(1, 2), 0);
  EXPECT_EQ(at(2, 1), 0);
  t->SetPixels(-1, -1, 3, 3, grey);  // hangs over the left and top edges: its last 2 x 2 lands
  EXPECT_EQ(at(0, 0), 77);
  EXPECT_EQ(at(1, 1), 77);
  EXPECT_EQ(at(2, 2), 200);
}

}  // namespace
}  // namespace engine::render
