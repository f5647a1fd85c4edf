#include "scenes/surface_textures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <thread>

namespace {

using scenes::TrackPixels;

bool AllZero(const engine::render::Texture& t) {
  const auto& rgba = t.Pixels().rgba;
  return std::all_of(rgba.begin(), rgba.end(), [](std::uint8_t b) { return b == 0; });
}

// What the headless game takes for the track: the drawn looks' size, filter and wrap, as two textures
// of their own, with nothing drawn; the drawn looks differ from one another (the craters move).
TEST(RegolithTrackLooks, BlankOnesHaveTheDrawnOnesSizeAndWrapAndNoPixels) {
  const auto drawn = scenes::MakeRegolithTrackLooks(TrackPixels::Drawn);
  const auto blank = scenes::MakeRegolithTrackLooks(TrackPixels::Blank);
  for (std::size_t v = 0; v < 2; ++v) {
    ASSERT_TRUE(drawn[v] && blank[v]);
    EXPECT_EQ(blank[v]->Width(), drawn[v]->Width());
    EXPECT_EQ(blank[v]->Height(), drawn[v]->Height());
    EXPECT_EQ(blank[v]->Filter(), drawn[v]->Filter());
    EXPECT_EQ(blank[v]->Wrap(), drawn[v]->Wrap());
    EXPECT_TRUE(AllZero(*blank[v]));
    EXPECT_FALSE(AllZero(*drawn[v]));
  }
  EXPECT_NE(blank[0], blank[1]);
  EXPECT_NE(drawn[0]->Pixels().rgba, drawn[1]->Pixels().rgba);
}

}  // namespace

// The props' and shadows' textures are drawn off the thread that asks for them, each once: the same
// texture at every call, at its size and wrap, with pixels.
TEST(SurfaceTextures, DrawnOnceOnAThreadOfTheirOwn) {
  scenes::PrepareSurfaceTextures();
  EXPECT_NE(scenes::SurfaceTexturesDrawnOn(), std::this_thread::get_id());
  struct Expected {
    scenes::TextureRef texture;
    scenes::TextureRef again;
    int width, height;
    engine::render::TextureWrap wrap;
  };
  using engine::render::TextureWrap;
  for (const Expected& e : {Expected{scenes::HullPanels(), scenes::HullPanels(), 256, 256, TextureWrap::Repeat},
                            Expected{scenes::CrateFace(), scenes::CrateFace(), 128, 128, TextureWrap::Clamp},
                            Expected{scenes::RockGrain(), scenes::RockGrain(), 128, 64, TextureWrap::Repeat},
                            Expected{scenes::BlobShadow(), scenes::BlobShadow(), 64, 64, TextureWrap::Clamp},
                            Expected{scenes::SoftDot(), scenes::SoftDot(), 64, 64, TextureWrap::Clamp}}) {
    ASSERT_TRUE(e.texture);
    EXPECT_EQ(e.texture, e.again);
    EXPECT_EQ(e.texture->Width(), e.width);
    EXPECT_EQ(e.texture->Height(), e.height);
    EXPECT_EQ(e.texture->Wrap(), e.wrap);
    EXPECT_FALSE(e.texture->PixelsLetGo() || AllZero(*e.texture));
  }
}
