/*
 * Lays out a label's text, caches the result and turns it into glyph rectangles on screen.
 * Populate goes through Track, which refreshes the layout for the box being drawn and remembers
 * that box and its map; CaretRect later reads the same three to place a caret. LayoutFor decides
 * whether the cache still holds, and LayOutAgain rebuilds it either by wrapping or by fitting the
 * text on one line.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

// Relies on TextAlign listing three columns per row, top row first: MiddleRight is 5, so 5 % 3 = 2
// gives 1.0 across and 5 / 3 = 1 gives 0.5 down.
glm::vec2 AlignFractions(TextAlign a) {
  const int i = static_cast<int>(a);
  const float h[3] = {0.0f, 0.5f, 1.0f};
  const float v[3] = {0.0f, 0.5f, 1.0f};  // from the top
  return {h[i % 3], v[i / 3]};
}

}  // namespace

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  ++revision_;
}

// The key leaves out what cannot matter: an unwrapped overflowing label uses an infinite width and
// a height of 0, so resizing its rectangle does not lay it out again. A new field that affects
// layout must be compared here and stored in LayOutAgain.
const TextLayout& Text::LayoutFor(glm::vec2 box) {
  const bool fitted = overflow != TextOverflow::Overflow;
  const float w = wrap || fitted ? box.x : std::numeric_limits<float>::infinity();
  const float h = fitted ? box.y : 0.0f;
  if (hasLayout_ && layoutRevision_ == revision_ && layoutWidth_ == w && layoutHeight_ == h && layoutSize_ == fontSize &&
      layoutSpacing_ == lineSpacing && layoutStyle_ == fontStyle && layoutWrap_ == wrap &&
      layoutOverflow_ == overflow && layoutMinShrink_ == minShrink)
    return layout_;
  LayOutAgain(w, h, fitted);
  return layout_;
}

void Text::LayOutAgain(float w, float h, bool fitted) {
  FontLibrary& fonts = engine().Service<UiSystem>().fonts();
  if (fitted) {
    FitOnOneLine({w, h}, fonts);
  } else {
    TextLayoutOptions options;
    options.size = fontSize;
    options.style = fontStyle;
    options.maxWidth = w;
    options.lineSpacing = lineSpacing;
    LayOutText(text_, options, fonts, layout_);
    shownSize_ = fontSize;
  }
  layoutRevision_ = revision_;
  layoutWidth_ = w, layoutHeight_ = h, layoutSize_ = fontSize, layoutSpacing_ = lineSpacing;
  layoutStyle_ = fontStyle, layoutWrap_ = wrap, layoutOverflow_ = overflow, layoutMinShrink_ = minShrink;
  hasLayout_ = true;
}

void Text::FitOnOneLine(glm::vec2 box, FontLibrary& fonts) {
  // One line: every control character (line feeds included) shows as a space.
  oneLine_.assign(text_);
  // Replacing byte for byte keeps the offsets equal to those in text_, up to the cut. Bytes of
  // multi-byte UTF-8 characters are 0x80 or above and stay untouched.
  for (char& c : oneLine_)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') c = ' ';
  TextLayoutOptions options;
  options.style = fontStyle;
  options.lineSpacing = lineSpacing;
  options.size = fontSize;
  LayOutText(oneLine_, options, fonts, layout_);
  // Widths do not scale quite linearly with the size (hinting, rounded advances): a few steps at most.
  const float smallest = fontSize * std::clamp(minShrink, 0.0f, 1.0f);
  for (int step = 0; overflow == TextOverflow::Shrink && step < 4 && options.size > smallest && layout_.width > 0 &&
                     (layout_.width > box.x || layout_.height > box.y);
       ++step) {
    const float k = std::min({box.x / layout_.width, box.y / std::max(layout_.height, 1e-3f), 1.0f});
    options.size = std::max(options.size * k * (step == 0 ? 1.0f : 0.98f), smallest);
    LayOutText(oneLine_, options, fonts, layout_);
  }
  shownSize_ = options.size;
  if (layout_.width <= box.x) return;
  // Cut at the last whole character that leaves room for the ellipsis.
  static constexpr std::string_view kEllipsis = "\u2026";
  // Measured into a separate layout, since the loop below still needs the glyphs in layout_.
  const float ellipsis = LayOutText(kEllipsis, options, fonts).width;
  std::size_t cut = oneLine_.size();
  for (const LaidGlyph& g : layout_.glyphs) {
    // With a box of 100 and an ellipsis of 12, the first glyph ending past 88 is cut. Cutting at
    // its byteOffset never splits a UTF-8 character. If nothing fits, the ellipsis stands alone.
    if (g.x + g.advance + ellipsis > box.x) {
      cut = g.byteOffset;  // the first character that would not fit
      break;
    }
  }
  while (cut > 0 && oneLine_[cut - 1] == ' ') --cut;
  oneLine_.resize(cut);
  oneLine_.append(kEllipsis);
  LayOutText(oneLine_, options, fonts, layout_);
}

// Measures at the full fontSize, whatever `wrap` and `overflow` say, and into measured_, so the
// cached layout being drawn is left alone.
glm::vec2 Text::PreferredSize(float maxWidth) {
  TextLayoutOptions options;
  options.size = fontSize;
  options.style = fontStyle;
  options.maxWidth = maxWidth;
  options.lineSpacing = lineSpacing;
  LayOutText(text_, options, engine().Service<UiSystem>().fonts(), measured_);
  return {measured_.width, measured_.height};
}

const TextLayout& Text::Layout() {
  if (drawn_) return LayoutFor({lastLocal_.width, lastLocal_.height});
  return LayoutFor(rectTransform().size());
}

// Returns the start of the line's baseline, with y growing upwards. In a box 100 high, a layout 40
// high aligned to the middle starts (100 - 40) * 0.5 = 30 below the top; each further line drops
// by lineStep. Each line is aligned across by its own width.
glm::vec2 Text::LineOrigin(const LaidLine& line, int index, const Rect& local) const {
  const glm::vec2 f = AlignFractions(alignment);
  const float top = local.Top() - (local.height - layout_.height) * f.y;
  const float x = local.x + (local.width - line.width) * f.x;
  return {x, top - layout_.metrics.ascent - static_cast<float>(index) * layout_.lineStep};
}

void Text::Track(const GraphicDraw& draw) {
  (void)LayoutFor({draw.local.width, draw.local.height});
  lastLocal_ = draw.local;
  lastMap_ = draw.map;
  drawn_ = true;
}

void Text::Populate(const GraphicDraw& draw) {
  Track(draw);
  const TextLayout& layout = layout_;
  if (layout.glyphs.empty() || draw.ui == nullptr) return;

  const float pixelsPerEm = shownSize_ * draw.map.scale.y;
  // Written as a negation so that NaN is rejected too, before it reaches lround.
  if (!(pixelsPerEm > 0.5f)) return;
  // Raster at the size on screen (crisp); above 48 px in steps of 4 so scale tweens stay affordable.
  int raster = static_cast<int>(std::lround(pixelsPerEm));
  if (raster > 48) raster = static_cast<int>(std::lround(pixelsPerEm / 4.0f)) * 4;
  // Makes up the difference between raster and wanted size: 101 px rasters at 100 and is drawn
  // 1.01 times larger. kx also carries any difference between the horizontal and vertical scale.
  const float k = pixelsPerEm / static_cast<float>(std::max(raster, 1));
  const float kx = k * (draw.map.scale.y != 0 ? draw.map.scale.x / draw.map.scale.y : 1.0f);
  // Pens are rounded to whole pixels only when glyphs are drawn at their raster size; during
  // scaling, rounding would make them jump.
  const bool snap = std::abs(k - 1.0f) < 1e-3f;
  const glm::vec4 colour = DrawColor();
  GlyphAtlas& atlas = draw.ui->atlas();

  for (std::size_t li = 0; li < layout.lines.size(); ++li) {
    const LaidLine& line = layout.lines[li];
    const glm::vec2 origin = LineOrigin(line, static_cast<int>(li), draw.local);
    for (std::size_t gi = line.first; gi < line.first + line.count; ++gi) {
      const LaidGlyph& g = layout.glyphs[gi];
      if (g.codePoint == U' ') continue;
      glm::vec2 pen = draw.map.Apply(origin + glm::vec2(g.x, 0.0f));
      if (snap) pen = glm::round(pen);
      const AtlasGlyph a = atlas.Get(g.glyph, raster);
      if (a.width == 0 || a.height == 0) continue;
      const float h = static_cast<float>(a.height) * k;
      // `top` is measured up from the baseline, so the height is taken off to reach the
      // rectangle's lower edge.
      const Rect r{pen.x + static_cast<float>(a.left) * kx, pen.y + static_cast<float>(a.top) * k - h,
                   static_cast<float>(a.width) * kx, h};
      draw.out->AddRect(r, colour, a.texture, a.uv);
    }
  }
}

Rect Text::CaretRect(std::size_t byteOffset) const {
  if (!drawn_ || !hasLayout_) return {};
  const TextLayout& layout = layout_;
  // The line holding the offset (the last one whose start is at or before it), then the x within it.
  std::size_t li = 0;
  for (std::size_t i = 0; i < layout.lines.size(); ++i)
    if (layout.lines[i].byteStart <= byteOffset) li = i;
  const LaidLine& line = layout.lines[li];
  float x = 0;
  for (std::size_t gi = line.first; gi < line.first + line.count; ++gi) {
    const LaidGlyph& g = layout.glyphs[gi];
    // Stops at the first glyph at or after the offset, leaving x at the end of the one before.
    // With glyphs at bytes 0, 1 and 3, offset 3 stands after the glyph at byte 1; offset 0 stays
    // at the line's start.
    if (g.byteOffset >= byteOffset) break;
    x = g.x + g.advance;
  }
  const glm::vec2 origin = LineOrigin(line, static_cast<int>(li), lastLocal_);
  const float width = std::max(2.0f, shownSize_ * 0.06f);
  const Rect local{origin.x + x, origin.y - layout.metrics.descent, width, layout.metrics.ascent + layout.metrics.descent};
  return lastMap_.Apply(local);
}

}  // namespace engine::ui
