/*
 * Finds a face and glyph index for a code point, and scales that face's font units to pixels. The
 * faces are loaded once, and a null one is skipped. Resolved glyphs carry raw face pointers, which
 * the library keeps alive through its shared pointers.
 */
#include "engine/ui/font_library.h"

#include "engine/ui/utf8.h"

namespace engine::ui {

FontLibrary::FontLibrary(const FontPaths& paths)
    : regular_(FontFace::Load(paths.regular)), bold_(FontFace::Load(paths.bold)), fallback_(FontFace::Load(paths.fallback)) {}

ResolvedGlyph FontLibrary::Resolve(char32_t cp, FontStyle style) {
  auto& cache = cache_[style == FontStyle::Bold ? 1 : 0];
  if (auto it = cache.find(cp); it != cache.end()) return it->second;
  ResolvedGlyph found;
  // The other weight comes before the fallback, so a character missing in one weight is still
  // looked for in its sister face.
  const FontFace* order[3] = {style == FontStyle::Bold ? bold_.get() : regular_.get(),
                              style == FontStyle::Bold ? regular_.get() : bold_.get(), fallback_.get()};
  for (const FontFace* face : order) {
    if (face == nullptr) continue;
    if (const int g = face->GlyphIndex(cp); g != 0) {
      found = {face, g, false};
      break;
    }
  }
  if (found.face == nullptr) {
    found.replaced = true;
    for (const FontFace* face : order) {
      if (face == nullptr) continue;
      if (const int g = face->GlyphIndex(kReplacementCharacter); g != 0) {
        found.face = face, found.glyph = g;
        break;
      }
    }
  }
  // Misses are cached too, so the search runs once per code point and style.
  cache.emplace(cp, found);
  return found;
}

float FontLibrary::Advance(const ResolvedGlyph& glyph, float size) const {
  if (glyph.face == nullptr) return size * 0.7f;
  return static_cast<float>(glyph.face->AdvanceUnits(glyph.glyph)) * glyph.face->ScaleForEm(size);
}

LineMetrics FontLibrary::Metrics(float size) const {
  const FontFace* face = regular_ ? regular_.get() : (bold_ ? bold_.get() : fallback_.get());
  if (face == nullptr) return {size * 0.8f, size * 0.2f, size * 1.15f};
  const float s = face->ScaleForEm(size);
  // Descent is negative in font units: ascent 1900, descent -500 and gap 0 at scale 0.01 give 19,
  // 5 and 24.
  return {static_cast<float>(face->ascent()) * s, static_cast<float>(-face->descent()) * s,
          static_cast<float>(face->ascent() - face->descent() + face->lineGap()) * s};
}

}  // namespace engine::ui
