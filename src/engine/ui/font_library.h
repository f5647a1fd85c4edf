#pragma once
// FontLibrary: the UI's one font family and where each character's glyph comes from.
//
// DejaVu Sans (regular and bold) draws Latin, Greek, Cyrillic and many symbols; Droid Sans Fallback
// draws CJK (Japanese player names). A character neither has (emoji, unassigned code points) is drawn
// as DejaVu's replacement character U+FFFD, and when no font could be read at all as a hollow box, so
// every string is drawable and nothing ever fails on text.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/font_face.h"

namespace engine::ui {

enum class FontStyle { Normal, Bold };

struct FontPaths {
  std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::string fallback = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
};

// Where a character's glyph comes from. A null face means the drawn replacement box.
struct ResolvedGlyph {
  const FontFace* face = nullptr;
  int glyph = 0;
  bool replaced = false;  // neither font has the character
};

struct LineMetrics {
  float ascent = 0;      // above the baseline, positive
  float descent = 0;     // below the baseline, positive
  float lineHeight = 0;  // baseline to baseline
};

class FontLibrary {
 public:
  explicit FontLibrary(const FontPaths& paths = FontPaths{});

  [[nodiscard]] ResolvedGlyph Resolve(char32_t codePoint, FontStyle style);
  // Horizontal advance at `size` pixels (or canvas units) per em.
  [[nodiscard]] float Advance(const ResolvedGlyph& glyph, float size) const;
  [[nodiscard]] LineMetrics Metrics(float size) const;
  [[nodiscard]] bool anyFont() const { return regular_ || bold_ || fallback_; }

 private:
  std::shared_ptr<const FontFace> regular_, bold_, fallback_;
  std::unordered_map<char32_t, ResolvedGlyph> cache_[2];
};

}  // namespace engine::ui
