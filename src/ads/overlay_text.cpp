/*
 * Lays text out with the UI's fonts, then draws it glyph by glyph from the UI's atlas, centred
 * both ways in its box. The layout is written into a member that the next call overwrites.
 */
#include "ads/overlay_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/text_layout.h"

namespace ads {

void OverlayText::Draw(engine::render::Layer2D& layer, const platform::ads::TextLabel& label, float screenHeight) {
  Draw(layer, label.text, label.box, label.pixelSize, label.colour, screenHeight);
}

void OverlayText::Draw(engine::render::Layer2D& layer, std::string_view text, const platform::ads::ScreenRect& box,
                       float pixelSize, const platform::ads::Colour& textColour, float screenHeight) {
  // Written as a negation so that a NaN size is turned away as well.
  if (text.empty() || !(pixelSize > 0.5f)) return;
  engine::ui::TextLayoutOptions options;
  options.size = pixelSize;
  // A box without a width means no wrapping: each line runs as long as its text.
  options.maxWidth = box.width > 0 ? box.width : std::numeric_limits<float>::infinity();
  engine::ui::LayOutText(text, options, fonts_, layout_);
  const engine::ui::TextLayout& layout = layout_;
  if (layout.glyphs.empty()) return;

  // Raster at the size on screen; large sizes in steps of 4 px, as the UI does, to share atlas entries.
  int raster = static_cast<int>(std::lround(pixelSize));
  // A size of 50 is rastered at 52, and k, about 0.96, scales the glyph back to 50.
  if (raster > 48) raster = static_cast<int>(std::lround(pixelSize / 4.0f)) * 4;
  const float k = pixelSize / static_cast<float>(std::max(raster, 1));
  const glm::vec4 colour{textColour.r, textColour.g, textColour.b, textColour.a};

  // The block of lines centred in the box; y measured downwards from the screen's top, then flipped.
  const float blockTop = box.y + (box.height - layout.height) / 2;
  for (std::size_t li = 0; li < layout.lines.size(); ++li) {
    const engine::ui::LaidLine& line = layout.lines[li];
    const float left = box.x + (box.width - line.width) / 2;
    const float baselineDown = blockTop + layout.metrics.ascent + static_cast<float>(li) * layout.lineStep;
    // Baseline and pen are rounded to whole pixels.
    const float baseline = std::round(screenHeight - baselineDown);
    for (std::size_t gi = line.first; gi < line.first + line.count; ++gi) {
      const engine::ui::LaidGlyph& g = layout.glyphs[gi];
      if (g.codePoint == U' ') continue;
      const engine::ui::AtlasGlyph a = atlas_.Get(g.glyph, raster);
      if (a.width == 0 || a.height == 0 || a.texture == nullptr) continue;
      const float penX = std::round(left + g.x);
      const float h = static_cast<float>(a.height) * k;
      // The top offset counts upwards from the baseline, so taking off the height gives the lower
      // edge the layer expects.
      const engine::render::Rect r{penX + static_cast<float>(a.left) * k, baseline + static_cast<float>(a.top) * k - h,
                                   static_cast<float>(a.width) * k, h};
      layer.DrawImage(r, *a.texture, colour, a.uv);
    }
  }
}

}  // namespace ads
