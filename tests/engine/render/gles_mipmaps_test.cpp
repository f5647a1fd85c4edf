// The mip levels the GLES renderer makes itself: sizes as GL counts them, texels the rounded mean of the
// 2 x 2 above them, sides of one texel kept.

#include "engine/render/gles_mipmaps.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::render::gles {
namespace {

// One channel's values, row by row, spread over RGBA with alpha its own pattern (the mean is per channel).
Image Grey(int width, int height, const std::vector<int>& values) {
  Image img{width, height, {}};
  for (int v : values) {
    const auto b = static_cast<std::uint8_t>(v);
    img.rgba.insert(img.rgba.end(), {b, b, b, static_cast<std::uint8_t>(255 - v)});
  }
  return img;
}

TEST(HalveImage, EachTexelIsTheRoundedMeanOfTheFourAboveIt) {
  struct Case {
    const char* what;
    Image source;
    int width, height;
    std::vector<int> expected;
  } cases[] = {
      {"even sides", Grey(4, 2, {0, 255, 10, 20, 255, 0, 30, 41}), 2, 1, {128, 25}},
      {"rounds half up", Grey(2, 2, {0, 1, 0, 1}), 1, 1, {1}},
      {"an odd side drops its last row and column", Grey(3, 3, {8, 8, 99, 8, 8, 99, 99, 99, 99}), 1, 1, {8}},
      {"a column stays one texel wide", Grey(1, 4, {0, 100, 200, 255}), 1, 2, {50, 228}},
      {"a row stays one texel high", Grey(4, 1, {0, 100, 200, 255}), 2, 1, {50, 228}},
      {"one texel is its own mean", Grey(1, 1, {77}), 1, 1, {77}},
  };
  for (const Case& c : cases) {
    Image half;
    HalveImage(c.source, half);
    ASSERT_EQ(half.width, c.width) << c.what;
    ASSERT_EQ(half.height, c.height) << c.what;
    ASSERT_EQ(half.rgba.size(), c.expected.size() * 4) << c.what;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(half.rgba[i * 4], c.expected[i]) << c.what << ", texel " << i;
      EXPECT_EQ(half.rgba[i * 4 + 2], c.expected[i]) << c.what << ", texel " << i;
      // The inverted alpha averages to 255 minus the colour, within the rounding of each.
      EXPECT_NEAR(half.rgba[i * 4 + 3], 255 - c.expected[i], 1) << c.what << ", texel " << i;
    }
  }
}

}  // namespace
}  // namespace engine::render::gles
