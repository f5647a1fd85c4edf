#pragma once
// FontFace: one TrueType file read with stb_truetype. Faces are read once per process and shared; the
// file is mapped rather than read, so only the parts of a large face that text uses take memory.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <stb/stb_truetype.h>

namespace engine::ui {

struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;  // from the pen position to the bitmap's left edge, pixels
  int top = 0;   // from the baseline up to the bitmap's top edge, pixels
  std::vector<std::uint8_t> coverage;  // width * height, rows from the top
};

class FontFace {
 public:
  // The face in this file, read once and shared; null (and an error line naming the path) when the
  // file cannot be read or is not a font.
  [[nodiscard]] static std::shared_ptr<const FontFace> Load(const std::string& path);

  [[nodiscard]] const std::string& path() const { return path_; }
  // 0 when the face has no glyph for this code point.
  [[nodiscard]] int GlyphIndex(char32_t codePoint) const;
  // Pixels per font unit for a font size in pixels per em.
  [[nodiscard]] float ScaleForEm(float pixelsPerEm) const;
  // In font units: ascent (positive), descent (negative), line gap.
  [[nodiscard]] int ascent() const { return ascent_; }
  [[nodiscard]] int descent() const { return descent_; }
  [[nodiscard]] int lineGap() const { return lineGap_; }
  [[nodiscard]] int unitsPerEm() const { return unitsPerEm_; }
  [[nodiscard]] int AdvanceUnits(int glyph) const;
  [[nodiscard]] GlyphBitmap Rasterize(int glyph, float pixelsPerEm) const;

 FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  ~FontFace();

 private:
  FontFace() = default;
  std::string path_;
  const unsigned char* data_ = nullptr;  // the mapped file, `size_` bytes
  std::size_t size_ = 0;
  stbtt_fontinfo info_{};
  int ascent_ = 0, descent_ = 0, lineGap_ = 0, unitsPerEm_ = 2048;
};

}  // namespace engine::ui
