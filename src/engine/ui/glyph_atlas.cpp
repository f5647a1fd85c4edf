/*
 * Keeps a cache of rasterised glyphs packed in one coverage texture. Get looks a glyph up by face,
 * index and pixel size; on a miss it rasterises, finds a place on the current shelf and uploads.
 * When there is no place the atlas grows, and failing that is emptied. Entries store pixel
 * positions, and texture coordinates are worked out on each return, so entries stay right when the
 * texture grows.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::ui {

GlyphAtlas::GlyphAtlas(int startSize, int maxSize) : size_(startSize), maxSize_(std::max(startSize, maxSize)) {
  texture_ = render::Texture::CreateCoverage(size_, size_, render::TextureFilter::LinearNoMipmaps);
}

// Returned glyphs hold a raw texture pointer that only these references keep alive after a growth
// or restart, so none may be kept across frames.
void GlyphAtlas::BeginFrame() { retired_.clear(); }

int GlyphAtlas::FaceId(const FontFace* face) {
  for (std::size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i] == face) return static_cast<int>(i) + 1;
  // Ids start at 1 and follow the order of first use. A null face gets an id too, so the hollow
  // box is cached like a glyph.
  faces_.push_back(face);
  return static_cast<int>(faces_.size());
}

AtlasGlyph GlyphAtlas::ToGlyph(const Entry& e) const {
  const auto s = static_cast<float>(size_);
  return {Rect{static_cast<float>(e.x) / s, static_cast<float>(e.y) / s, static_cast<float>(e.width) / s,
               static_cast<float>(e.height) / s},
          e.width, e.height, e.left, e.top, texture_.get()};
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (w + 2 > size_ || h + 2 > size_) return false;
  // One free pixel is kept between glyphs and at the edges. In a 512 texture with shelfX_ 500, a
  // width of 12 needs 513, so a new shelf starts.
  if (shelfX_ + w + 1 > size_) {
    shelfY_ += shelfHeight_ + 1;
    shelfX_ = 1;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + 1 > size_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

void GlyphAtlas::Grow() {
  const int bigger = std::min(size_ * 2, maxSize_);
  auto next = render::Texture::CreateCoverage(bigger, bigger, render::TextureFilter::LinearNoMipmaps);
  next->SetCoverage(0, 0, size_, size_, texture_->Coverage());
  retired_.push_back(texture_);
  texture_ = next;
  // The used square keeps its pixels; packing carries on below it.
  shelfX_ = 1;
  // Uses the old size, so it must come before size_ changes: growing from 512 to 1024 puts the
  // next shelf at 513.
  shelfY_ = size_ + 1;
  shelfHeight_ = 0;
  size_ = bigger;
}

void GlyphAtlas::Restart() {
  Log::Warning("The glyph atlas is full; it starts over (too many text sizes or characters at once)");
  retired_.push_back(texture_);
  texture_ = render::Texture::CreateCoverage(size_, size_, render::TextureFilter::LinearNoMipmaps);
  // The positions belong to the old texture, so every glyph must be rasterised again when next
  // asked for.
  entries_.clear();
  shelfX_ = shelfY_ = 1;
  shelfHeight_ = 0;
  ++restarts_;
}

AtlasGlyph GlyphAtlas::Get(const ResolvedGlyph& glyph, int px) {
  px = std::clamp(px, 4, 256);
  // The size takes the low 16 bits, the glyph index the next 32 and the face id the top 16; the
  // clamp keeps the size within its bits.
  const auto key = (static_cast<std::uint64_t>(FaceId(glyph.face)) << 48) |
                   (static_cast<std::uint64_t>(static_cast<std::uint32_t>(glyph.glyph)) << 16) |
                   static_cast<std::uint64_t>(px);
  if (auto it = entries_.find(key); it != entries_.end()) return ToGlyph(it->second);

  GlyphBitmap bmp;
  if (glyph.face != nullptr) {
    bmp = glyph.face->Rasterize(glyph.glyph, static_cast<float>(px));
  } else {
    // No font at all: a hollow box the size of a capital letter, plainly a stand-in.
    const float p = static_cast<float>(px);
    bmp.width = std::max(3, static_cast<int>(std::lround(p * 0.55f)));
    bmp.height = std::max(4, static_cast<int>(std::lround(p * 0.7f)));
    bmp.left = static_cast<int>(std::lround(p * 0.08f));
    bmp.top = bmp.height;
    const int stroke = std::max(1, px / 14);
    bmp.coverage.assign(static_cast<std::size_t>(bmp.width * bmp.height), 0);
    for (int y = 0; y < bmp.height; ++y)
      for (int x = 0; x < bmp.width; ++x)
        if (x < stroke || y < stroke || x >= bmp.width - stroke || y >= bmp.height - stroke)
          bmp.coverage[static_cast<std::size_t>(y * bmp.width + x)] = 255;
  }

  Entry e;
  e.width = bmp.width, e.height = bmp.height, e.left = bmp.left, e.top = bmp.top;
  if (e.width + 2 > maxSize_ || e.height + 2 > maxSize_) e.width = e.height = 0;  // never fits: not drawn
  if (e.width > 0 && e.height > 0) {
    if (!Place(e.width, e.height, e.x, e.y)) {
      bool placed = false;
      if (size_ < maxSize_) {
        Grow();
        placed = Place(e.width, e.height, e.x, e.y);
      }
      if (!placed) {
        Restart();
        // One growth may not be enough below the old square, but a restart frees the whole area. A
        // glyph that still fails is stored as blank.
        if (!Place(e.width, e.height, e.x, e.y)) e.width = e.height = 0;
      }
    }
    if (e.width > 0) texture_->SetCoverage(e.x, e.y, e.width, e.height, bmp.coverage);
  }
  entries_.emplace(key, e);
  return ToGlyph(e);
}

}  // namespace engine::ui
