#include "scenes/surface_textures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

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
