#pragma once
// Text layout: UTF-8 text broken into lines of positioned glyphs, in the units of the font size.
//
// Lines break at line feeds, after spaces, and between CJK characters; a word longer than the width is
// broken between characters. Control characters other than line feed are not drawn; tabs count as a
// space. Malformed UTF-8 shows as U+FFFD. Positions: x from the line's start, lines counted from the
// top; the caller aligns lines inside its rectangle.

#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/ui/font_library.h"

namespace engine::ui {

struct LaidGlyph {
  char32_t codePoint = 0;
  ResolvedGlyph glyph;
  float x = 0;        // pen position from the line's start
  float advance = 0;
  std::size_t byteOffset = 0;  // where the character starts in the text
  int line = 0;
};

struct LaidLine {
  std::size_t first = 0;  // index into glyphs
  std::size_t count = 0;
  float width = 0;        // without trailing spaces
  std::size_t byteStart = 0, byteEnd = 0;
};

struct TextLayout {
  std::vector<LaidGlyph> glyphs;
  std::vector<LaidLine> lines;  // at least one, possibly empty
  LineMetrics metrics;
  float width = 0;   // widest line
  float height = 0;  // lines * line height (the last without extra spacing)
  float lineStep = 0;  // baseline to baseline, with line spacing
};

struct TextLayoutOptions {
  float size = 40;                                        // per em
  FontStyle style = FontStyle::Normal;
  float maxWidth = std::numeric_limits<float>::infinity();  // wrap width; infinity: no wrapping
  float lineSpacing = 1.0f;                               // multiplies the font's line height
};

[[nodiscard]] TextLayout LayOutText(std::string_view utf8, const TextLayoutOptions& options, FontLibrary& fonts);
// The same into `out`, reusing its storage: a label that changes every frame (a score) lays out
// without touching the heap once its lists have grown.
void LayOutText(std::string_view utf8, const TextLayoutOptions& options, FontLibrary& fonts, TextLayout& out);

// True for characters that may start or end a line on their own (CJK ideographs, kana, hangul, full-
// width forms).
[[nodiscard]] bool BreaksAroundCharacter(char32_t codePoint);

}  // namespace engine::ui
