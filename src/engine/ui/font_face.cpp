/*
 * Maps font files into memory and lets stb_truetype read glyph indices, advances and bitmaps
 * straight from the mapping. Load makes each face and keeps it in a table by path, so later
 * requests share it; the const queries then work from the parsed info_.
 */
#include "engine/ui/font_face.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

#include "engine/core/log.h"

namespace engine::ui {
namespace {

// The whole file mapped read-only, or null (and size 0) when it cannot be opened, is empty or will not
// map. The mapping outlives the descriptor.
std::pair<const unsigned char*, std::size_t> MapFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {nullptr, 0};
  struct stat st {};
  void* map = MAP_FAILED;
  // A directory or an empty file leaves map at MAP_FAILED, so every outcome goes through the one
  // close below.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (map == MAP_FAILED) return {nullptr, 0};
  return {static_cast<const unsigned char*>(map), static_cast<std::size_t>(st.st_size)};
}

}  // namespace

FontFace::~FontFace() {
  // info_ points into these bytes rather than holding a copy, so they must stay mapped as long as
  // the face exists.
  if (data_ != nullptr) ::munmap(const_cast<unsigned char*>(data_), size_);
}

std::shared_ptr<const FontFace> FontFace::Load(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const FontFace>> loaded;
  // Held through the whole load, so two threads asking for one path get the same face.
  const std::lock_guard lock(mutex);
  if (auto it = loaded.find(path); it != loaded.end()) return it->second;

  std::shared_ptr<FontFace> face(new FontFace());
  face->path_ = path;
  std::tie(face->data_, face->size_) = MapFile(path);
  const int offset = face->data_ == nullptr ? -1 : stbtt_GetFontOffsetForIndex(face->data_, 0);
  if (offset < 0 || stbtt_InitFont(&face->info_, face->data_, offset) == 0) {
    Log::Error("Cannot read the font " + path + "; text falls back to other fonts or to boxes (install fonts-dejavu-core and fonts-droid-fallback)");
    // The failure is remembered too: later calls find the null entry and return it without
    // reopening the file or logging again.
    loaded[path] = nullptr;
    return nullptr;
  }
  stbtt_GetFontVMetrics(&face->info_, &face->ascent_, &face->descent_, &face->lineGap_);
  const float scale = stbtt_ScaleForMappingEmToPixels(&face->info_, 1.0f);
  // The scale for one pixel per em is 1 / unitsPerEm, so a 2048-unit font gives 1/2048 and inverts
  // to 2048; the 0.5 rounds off float error.
  if (scale > 0) face->unitsPerEm_ = static_cast<int>(1.0f / scale + 0.5f);
  loaded[path] = face;
  return face;
}

int FontFace::GlyphIndex(char32_t codePoint) const {
  // Gives 0, the font's missing-glyph slot, when the code point has no glyph.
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
  // stb's y grows downward from the baseline: a box starting at y0 = -12 gives top = 12.
  out.top = -y0;
  // A glyph without ink, such as a space, returns with empty coverage.
  if (out.width == 0 || out.height == 0) return out;
  out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  stbtt_MakeGlyphBitmap(&info_, out.coverage.data(), out.width, out.height, out.width, scale, scale, glyph);
  return out;
}

}  // namespace engine::ui
