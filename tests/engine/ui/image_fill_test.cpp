// Fill amounts are held within 0..1, and the filled shapes cover exactly that share of the image.

#include <cmath>
#include <limits>

#include "ui_fixture.h"

#include "engine/ui/fill_geometry.h"

namespace engine::ui {
namespace {

// Checks fill amounts at three levels: the clamped number an Image stores, the unit-square
// geometry made from an amount, and the quad that reaches the draw list. The geometry tests call
// the free functions directly, with y pointing up, and use the signed area below to check winding
// and coverage together. Only the last test needs the UI fixture, since it reads what a stepped
// frame has drawn.
float TriangleArea(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));  // signed: + when ccw
}

TEST(FillAmount, IsHeldWithinZeroAndOne) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {1.5f, 1.0f},
                        {std::numeric_limits<float>::quiet_NaN(), 0.0f},  // 0 / 0 from a zero-length timer
                        {std::numeric_limits<float>::infinity(), 1.0f}};
  for (const Case& c : cases) {
    Image image;
    image.SetFillAmount(c.in);
    EXPECT_EQ(image.fillAmount(), c.out) << "amount " << c.in;
  }
}

TEST(FillAmount, ADrainingChargeStopsAtExactlyZero) {
  Image charge;
  // One step takes off about 0.0107, so 200 steps remove about 2.13, more than the whole range.
  // The later steps therefore push against the lower bound, and the exact comparison holds only if
  // the clamp stores 0 itself.
  for (int frame = 0; frame < 200; ++frame) charge.SetFillAmount(charge.fillAmount() - 0.016f / 1.5f);
  EXPECT_EQ(charge.fillAmount(), 0.0f);
}

TEST(RadialFill, CoversItsShareOfTheRectangleWoundCounterClockwise) {
  for (FillOrigin origin : {FillOrigin::Top, FillOrigin::Right, FillOrigin::Bottom, FillOrigin::Left}) {
    for (bool clockwise : {true, false}) {
      for (float amount : {0.1f, 0.125f, 0.3f, 0.5f, 0.77f, 1.0f, 3.0f}) {
        const std::vector<glm::vec2> t = RadialFillTriangles(origin, clockwise, amount);
        ASSERT_EQ(t.size() % 3, 0u);
        float area = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
          const float a = TriangleArea(t[i], t[i + 1], t[i + 2]);
          // A clockwise triangle would have a negative area. The small tolerance admits slivers
          // whose area rounds to just under zero.
          EXPECT_GE(a, -1e-6f);
          area += a;
          for (std::size_t k = i; k < i + 3; ++k) {
            EXPECT_GE(t[k].x, -1e-5f);
            EXPECT_LE(t[k].x, 1 + 1e-5f);
          }
        }
        // The area swept from the centre to the edge of a square is not linear in angle except at
        // whole eighths; check those exactly and the rest for order only.
        const float f = ClampFill(amount);
        // 0.125, 0.5 and 1 give whole numbers when multiplied by 8, and 3 does too once clamped to
        // 1. An amount such as 0.3 gives 2.4 and gets only the upper bound below.
        if (std::fmod(f * 8.0f, 1.0f) < 1e-5f) {
          EXPECT_NEAR(area, f, 1e-4f) << amount;
        }
        EXPECT_LE(area, 1.0f + 1e-4f);
      }
    }
  }
  EXPECT_TRUE(RadialFillTriangles(FillOrigin::Top, true, 0.0f).empty());
}

TEST(RadialFill, AQuarterFromTheTopClockwiseIsTheTopRightQuadrant) {
  const std::vector<glm::vec2> t = RadialFillTriangles(FillOrigin::Top, true, 0.25f);
  for (const glm::vec2& p : t) {
    EXPECT_GE(p.x, 0.5f - 1e-5f);
    EXPECT_GE(p.y, 0.5f - 1e-5f);
  }
}

TEST(LinearFill, StartsFromItsOrigin) {
  // From the right, 0.3 of the width starts at 1 - 0.3 = 0.7.
  const Rect left = LinearFillFraction(FillMethod::Horizontal, FillOrigin::Left, 0.3f);
  const Rect right = LinearFillFraction(FillMethod::Horizontal, FillOrigin::Right, 0.3f);
  const Rect top = LinearFillFraction(FillMethod::Vertical, FillOrigin::Top, 2.0f);
  EXPECT_FLOAT_EQ(left.x, 0.0f);
  EXPECT_FLOAT_EQ(left.width, 0.3f);
  EXPECT_FLOAT_EQ(right.x, 0.7f);
  EXPECT_FLOAT_EQ(top.height, 1.0f);
}

class ImageDrawTest : public UiTest {};

TEST_F(ImageDrawTest, AHorizontalFillDrawsItsShareWithCroppedTextureCoordinates) {
  Image& bar = MakeImage(*canvas, "Bar", {1, 1, 1, 1});
  RectOf(bar).SetFixed({0, 0}, {0, 0}, {400, 100});  // 200 x 50 px at the bottom-left
  bar.type = ImageType::Filled;
  bar.SetFillAmount(0.25f);
  Step();
  const auto& quads = engine.Service<UiSystem>().lastDrawList().quads();
  ASSERT_EQ(quads.size(), 1u);
  // A quarter of 200 px is 50 px, and the texture is cut at the same quarter, so the picture is
  // cropped and not squeezed.
  EXPECT_FLOAT_EQ(quads[0].corners[2].x, 50.0f);
  EXPECT_FLOAT_EQ(quads[0].uvs[2].x, 0.25f);
  // An empty fill must add no quad at all, not one of zero width.
  bar.SetFillAmount(0.0f);
  Step();
  EXPECT_TRUE(engine.Service<UiSystem>().lastDrawList().quads().empty());
}

}  // namespace
}  // namespace engine::ui
