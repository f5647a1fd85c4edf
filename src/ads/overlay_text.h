#pragma once
// Draws the advertising SDK's text labels (ad_draw_model.h) into the renderer's 2D layer with the UI's
// font family and glyph atlas: centred in their box, wrapped at its width, at their pixel size.

#include <string_view>

#include "engine/render/layer_2d.h"
#include "engine/ui/font_library.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text_layout.h"
#include "platform/ads/ad_draw_model.h"

namespace ads {

class OverlayText {
 public:
  // Both must outlive this painter and the frames it draws (the UI system's own do).
  OverlayText(engine::ui::FontLibrary& fonts, engine::ui::GlyphAtlas& atlas) : fonts_(fonts), atlas_(atlas) {}

  // `screenHeight` turns the label's top-left screen pixels into the layer's bottom-left ones.
  void Draw(engine::render::Layer2D& layer, const platform::ads::TextLabel& label, float screenHeight);
  // The same for a text of the game's own, which needs no label to hold a copy of it.
  void Draw(engine::render::Layer2D& layer, std::string_view text, const platform::ads::ScreenRect& box,
            float pixelSize, const platform::ads::Colour& colour, float screenHeight);

 private:
  engine::ui::FontLibrary& fonts_;
  engine::ui::GlyphAtlas& atlas_;
  // Kept for its room: a banner redrawn every frame lays out its labels without the heap.
  engine::ui::TextLayout layout_;
};

}  // namespace ads
