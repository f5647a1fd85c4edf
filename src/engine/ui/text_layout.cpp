#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/ui/utf8.h"

namespace engine::ui {

bool BreaksAroundCharacter(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

namespace {

struct LineBuilder {
  TextLayout& out;
  std::size_t lineStart = 0;    // first glyph of the current line
  std::size_t breakAt = 0;      // a glyph index where the line may break (0: none yet on this line)
  bool hasBreak = false;
  float penX = 0;

  void Finish(std::size_t end, std::size_t byteEnd) {
    LaidLine line;
    line.first = lineStart;
    line.count = end - lineStart;
    float width = 0;
    for (std::size_t i = lineStart; i < end; ++i) {
      const LaidGlyph& g = out.glyphs[i];
      if (g.codePoint != U' ') width = std::max(width, g.x + g.advance);
    }
    line.width = width;
    line.byteStart = line.count > 0 ? out.glyphs[lineStart].byteOffset : byteEnd;
    line.byteEnd = byteEnd;
    out.lines.push_back(line);
    lineStart = end;
    hasBreak = false;
    penX = 0;
  }

  // Moves glyphs from `from` on to a new line, dropping spaces at its start.
  void BreakBefore(std::size_t from) {
    Finish(from, out.glyphs[from].byteOffset);
    std::size_t i = from;
    while (i < out.glyphs.size() && out.glyphs[i].codePoint == U' ') {
      out.glyphs[i].advance = 0;  // kept for caret positions, takes no room
      out.glyphs[i].x = 0;
      ++i;
    }
    const int line = static_cast<int>(out.lines.size());
    for (std::size_t k = from; k < out.glyphs.size(); ++k) {
      LaidGlyph& g = out.glyphs[k];
      g.line = line;
      g.x = penX;
      penX += g.advance;
    }
  }
};

}  // namespace

TextLayout LayOutText(std::string_view text, const TextLayoutOptions& options, FontLibrary& fonts) {
  TextLayout out;
  LayOutText(text, options, fonts, out);
  return out;
}

void LayOutText(std::string_view text, const TextLayoutOptions& options, FontLibrary& fonts, TextLayout& out) {
  out.glyphs.clear();
  // A kept layout (a label's) is laid out again as its text changes: when it must grow, it takes room
  // for a short line at once, so a counter gaining digits does not grow it digit by digit in the run.
  constexpr std::size_t kShortLine = 16;
  if (out.glyphs.capacity() < text.size()) out.glyphs.reserve(std::max(text.size(), kShortLine));
  out.lines.clear();
  out.width = 0;
  out.height = 0;
  out.metrics = fonts.Metrics(options.size);
  out.lineStep = out.metrics.lineHeight * options.lineSpacing;
  LineBuilder lb{out};
  const float maxWidth = std::max(options.maxWidth, 0.0f);

  for (std::size_t offset = 0; offset < text.size();) {
    std::size_t length = 1;
    char32_t cp = DecodeUtf8At(text, offset, length);
    const std::size_t at = offset;
    offset += length;
    if (cp == U'\n') {
      lb.Finish(out.glyphs.size(), at);
      continue;
    }
    if (cp == U'\t') cp = U' ';
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) continue;

    LaidGlyph g;
    g.codePoint = cp;
    g.glyph = fonts.Resolve(cp, options.style);
    g.advance = fonts.Advance(g.glyph, options.size);
    g.byteOffset = at;
    g.line = static_cast<int>(out.lines.size());

    const bool cjk = BreaksAroundCharacter(cp);
    const std::size_t index = out.glyphs.size();
    if (cjk && index > lb.lineStart) lb.breakAt = index, lb.hasBreak = true;

    if (cp != U' ' && lb.penX + g.advance > maxWidth && index > lb.lineStart) {
      g.x = lb.penX;
      out.glyphs.push_back(g);
      lb.penX += g.advance;
      lb.BreakBefore(lb.hasBreak && lb.breakAt > lb.lineStart ? lb.breakAt : index);
    } else {
      g.x = lb.penX;
      out.glyphs.push_back(g);
      lb.penX += g.advance;
    }
    if (cp == U' ' || cjk) lb.breakAt = out.glyphs.size(), lb.hasBreak = true;
  }
  lb.Finish(out.glyphs.size(), text.size());

  for (const LaidLine& l : out.lines) out.width = std::max(out.width, l.width);
  const auto n = static_cast<float>(out.lines.size());
  out.height = out.metrics.ascent + out.metrics.descent + (n - 1.0f) * out.lineStep;
}

}  // namespace engine::ui
