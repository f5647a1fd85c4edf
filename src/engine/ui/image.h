#pragma once
// Image: a coloured rectangle, or a sprite drawn in it, optionally only partly filled.
//
//   auto& bar = ui::MakeImage(parent, "Charge", colour);
//   bar.type = ui::ImageType::Filled;  bar.fillMethod = ui::FillMethod::Radial360;
//   bar.SetFillAmount(0.25f);          // a quarter, clockwise from the top
//
// Simple stretches the sprite (or plain colour) over the rectangle; Sliced keeps the sprite's nine-
// slice corners at their size (rounded panels); Filled shows the fill amount's part: horizontal and
// vertical fills crop the picture (a sliced sprite keeps its rounded ends), radial fills sweep around
// the centre. The fill amount is always held within 0..1.

#include <memory>

#include "engine/ui/fill_geometry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
 public:
  std::shared_ptr<const Sprite> sprite;  // null: plain colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;  // radial fills: Top by convention (set it)
  bool fillClockwise = true;

  [[nodiscard]] float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = ClampFill(amount); }

  void Populate(const GraphicDraw& draw) override;

 private:
  float fillAmount_ = 1.0f;
};

// Draws a sprite with nine-slice borders over `rect` (pixels): corners keep their size (border pixels
// times borderUnits times `unitsToPixels`), shrinking together when the rectangle is too small.
void DrawSlicedSprite(DrawList& out, const Sprite& sprite, const Rect& rect, glm::vec2 unitsToPixels,
                      const glm::vec4& colour);

}  // namespace engine::ui
