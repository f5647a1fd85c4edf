#include "engine/ui/font_face.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "engine/core/log.h"

namespace engine::ui {

std::shared_ptr<const FontFace> FontFace::Load(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const FontFace>> loaded;
  const std::lock_guard lock(mutex);
  if (auto it = loaded.find(path); it != loaded.end()) return it->second;

  std::shared_ptr<FontFace> face(new FontFace());
  face->path_ = path;
  std::ifstream in(path, std::ios::binary);
  if (in) face->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = face->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data_.data(), 0);
  if (offset < 0 || stbtt_InitFont(&face->info_, face->data_.data(), offset) == 0) {
    Log::Error("Cannot read the font " + path + "; text falls back to other fonts or to boxes (install fonts-dejavu-core and fonts-droid-fallback)");
    loaded[path] = nullptr;
    return nullptr;
  }
  stbtt_GetFontVMetrics(&face->info_, &face->ascent_, &face->descent_, &face->lineGap_);
  const float scale = stbtt_ScaleForMappingEmToPixels(&face->info_, 1.0f);
  if (scale > 0) face->unitsPerEm_ = static_cast<int>(1.0f / scale + 0.5f);
  loaded[path] = face;
  return face;
}

int FontFace::GlyphIndex(char32_t codePoint) const {
  return stbtt_FindGlyphIndex(&info_, static_cast<int>(codePoint));
}

float FontFace::ScaleForEm(float pixelsPerEm) const {
  return stbtt_ScaleForMappingEmToPixels(&info_, pixelsPerEm);
}

int FontFace::AdvanceUnits(int glyph) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info_, glyph, &advance, &bearing);
  return advance;
}

GlyphBitmap FontFace::Rasterize(int glyph, float pixelsPerEm) const {
  GlyphBitmap out;
  const float scale = ScaleForEm(pixelsPerEm);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info_, glyph, scale, scale, &x0, &y0, &x1, &y1);
  out.width = std::max(0, x1 - x0);
  out.height = std::max(0, y1 - y0);
  out.left = x0;
  out.top = -y0;
  if (out.width == 0 || out.height == 0) return out;
  out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  stbtt_MakeGlyphBitmap(&info_, out.coverage.data(), out.width, out.height, out.width, scale, scale, glyph);
  return out;
}

}  // namespace engine::ui
