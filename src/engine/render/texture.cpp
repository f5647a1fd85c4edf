/*
 * Builds textures in main memory and tracks what changed in them, so a renderer can send a changed
 * rectangle instead of a whole texture. The Create functions and CreateCoverage build on Make and
 * count the texture's kind once its size and format are final. SetPixels and SetCoverage copy
 * through CopyRect, then pass the clipped rectangle to Changed, which grows one pending rectangle
 * and raises the version. ChangedSince hands out that rectangle, and MarkUploaded empties it for
 * the next round.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>

namespace engine::render {
namespace {

// 48 kinds fit in 64 bits; bits are added and never cleared.
std::atomic<std::uint64_t> kindsMade{0};

// n & (n - 1) drops the lowest set bit: 8 & 7 is 0, but 12 & 11 is 8. Zero would pass that test,
// hence n > 0.
bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

}  // namespace

// Packs the choices as digits: Coverage8, LinearNoMipmaps, Clamp at 512x300 gives ((1 * 3 + 1) * 2
// + 0) * 4 + 2 = 34. A new enum value means changing these factors, the divisors in SampleOfKind
// and kKinds together.
int Texture::KindOf(TextureFormat format, TextureFilter filter, TextureWrap wrap, int width, int height) {
  return ((static_cast<int>(format) * 3 + static_cast<int>(filter)) * 2 + static_cast<int>(wrap)) * 4 +
         (PowerOfTwo(width) ? 2 : 0) + (PowerOfTwo(height) ? 1 : 0);
}

std::uint64_t Texture::KindsMade() { return kindsMade.load(std::memory_order_relaxed); }

void Texture::CountKind() const { kindsMade.fetch_or(std::uint64_t{1} << Kind(), std::memory_order_relaxed); }

std::shared_ptr<Texture> Texture::SampleOfKind(int kind) {
  // KindOf's order, from the last digit: a power-of-two height and width, the wrap, filter and format.
  const int width = (kind & 2) != 0 ? 2 : 3;
  const int height = (kind & 1) != 0 ? 2 : 3;
  // Kind 34 unpacks to filter 34 / 8 % 3 = 1, wrap 34 / 4 % 2 = 0 and, below, format 34 / 24 = 1.
  std::shared_ptr<Texture> t =
      Make(width, height, {}, static_cast<TextureFilter>(kind / 8 % 3), static_cast<TextureWrap>(kind / 4 % 2));
  if (kind / 24 == static_cast<int>(TextureFormat::Coverage8)) {
    t->image_.rgba.clear();
    t->coverage_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    t->format_ = TextureFormat::Coverage8;
  }
  return t;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::span<const std::uint8_t> rgba,
                                         TextureFilter filter, TextureWrap wrap) {
  std::shared_ptr<Texture> t = Make(width, height, rgba, filter, wrap);
  t->CountKind();
  return t;
}

std::shared_ptr<Texture> Texture::Make(int width, int height, std::span<const std::uint8_t> rgba,
                                       TextureFilter filter, TextureWrap wrap) {
  static std::atomic<std::uint64_t> next_id{1};
  width = std::max(width, 1);
  height = std::max(height, 1);
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  assert((rgba.empty() || rgba.size() == bytes) && "pixel buffer must hold width * height RGBA pixels");
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<Texture> t(new Texture());
  t->image_.width = width;
  t->image_.height = height;
  t->image_.rgba.assign(bytes, 0);
  if (rgba.size() == bytes) std::memcpy(t->image_.rgba.data(), rgba.data(), bytes);
  t->filter_ = filter;
  t->wrap_ = wrap;
  // Ids start at 1, so none equals the member's default of 0.
  t->id_ = next_id.fetch_add(1, std::memory_order_relaxed);
  // Weak, so the texture does not keep itself alive.
  t->self_ = t;
  return t;
}

std::shared_ptr<Texture> Texture::Create(const Image& image, TextureFilter filter, TextureWrap wrap) {
  return Create(image.width, image.height, image.rgba, filter, wrap);
}

std::shared_ptr<Texture> Texture::Create(Image&& image, TextureFilter filter, TextureWrap wrap) {
  const std::size_t bytes = static_cast<std::size_t>(std::max(image.width, 1)) *
                            static_cast<std::size_t>(std::max(image.height, 1)) * 4;
  // A named rvalue reference is an lvalue, so this picks the copying overload rather than
  // recursing.
  if (image.rgba.size() != bytes) return Create(image, filter, wrap);
  std::shared_ptr<Texture> t = Make(1, 1, {}, filter, wrap);
  t->image_ = std::move(image);
  // Counted after the move, since at Make's 1x1 both sides would pass as powers of two.
  t->CountKind();
  return t;
}

std::shared_ptr<Texture> Texture::CreateCoverage(int width, int height, TextureFilter filter) {
  std::shared_ptr<Texture> t = Make(1, 1, {}, filter, TextureWrap::Clamp);
  // image_ keeps just the size here; the bytes live in coverage_.
  t->image_ = {std::max(width, 1), std::max(height, 1), {}};
  t->coverage_.assign(static_cast<std::size_t>(t->image_.width) * static_cast<std::size_t>(t->image_.height), 0);
  t->format_ = TextureFormat::Coverage8;
  t->CountKind();
  return t;
}

namespace {

// Copies a sub-rectangle of `bytesPerPixel` pixels into `to`, clipped; the rectangle written, or an
// empty one (x1 <= x0).
struct Clipped {
  int x0, y0, x1, y1;
};
Clipped CopyRect(std::uint8_t* to, int toWidth, int toHeight, int x, int y, int width, int height,
                 std::span<const std::uint8_t> from, std::size_t bytesPerPixel) {
  assert(from.size() >= static_cast<std::size_t>(std::max(width, 0)) *
                            static_cast<std::size_t>(std::max(height, 0)) * bytesPerPixel);
  // A 4x4 source at (-1, 2) in an 8x8 target clips to x 0..3, y 2..6, and each row then skips its
  // first source pixel.
  const Clipped c{std::max(x, 0), std::max(y, 0), std::min(x + width, toWidth), std::min(y + height, toHeight)};
  if (c.x0 >= c.x1 || c.y0 >= c.y1) return c;
  for (int row = c.y0; row < c.y1; ++row) {
    const std::size_t src = (static_cast<std::size_t>(row - y) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(c.x0 - x)) *
                            bytesPerPixel;
    const std::size_t dst = (static_cast<std::size_t>(row) * static_cast<std::size_t>(toWidth) +
                             static_cast<std::size_t>(c.x0)) *
                            bytesPerPixel;
    std::memcpy(to + dst, from.data() + src, static_cast<std::size_t>(c.x1 - c.x0) * bytesPerPixel);
  }
  return c;
}

}  // namespace

void Texture::SetPixels(int x, int y, int width, int height, std::span<const std::uint8_t> rgba) {
  assert(format_ == TextureFormat::Rgba8);
  assert(!pixelsGone_ && "a texture that let its pixels go is not changed any more");
  const Clipped c = CopyRect(image_.rgba.data(), image_.width, image_.height, x, y, width, height, rgba, 4);
  Changed(c.x0, c.y0, c.x1, c.y1);
}

void Texture::SetCoverage(int x, int y, int width, int height, std::span<const std::uint8_t> coverage) {
  assert(format_ == TextureFormat::Coverage8);
  const Clipped c = CopyRect(coverage_.data(), image_.width, image_.height, x, y, width, height, coverage, 1);
  Changed(c.x0, c.y0, c.x1, c.y1);
}

void Texture::Changed(int x0, int y0, int x1, int y1) {
  // A write wholly outside the texture leaves the version alone, so it asks for no upload.
  if (x0 >= x1 || y0 >= y1) return;
  if (changed_.width == 0) {
    changed_ = {x0, y0, x1 - x0, y1 - y0};
  } else {
    const int left = std::min(changed_.x, x0), top = std::min(changed_.y, y0);
    const int right = std::max(changed_.x + changed_.width, x1), bottom = std::max(changed_.y + changed_.height, y1);
    // One bounding box: changes at 0..2 and 6..8 on both axes merge to 0..8, untouched pixels
    // between included.
    changed_ = {left, top, right - left, bottom - top};
  }
  ++version_;
}

bool Texture::ChangedSince(std::uint64_t version, ChangedRect& rect) const {
  // changed_ starts at the last upload, so it cannot serve a copy of another version; 0 means
  // never uploaded.
  if (version != uploadedVersion_ || uploadedVersion_ == 0) return false;
  rect = changed_;
  return true;
}

void Texture::MarkUploaded() const {
  uploadedVersion_ = version_;
  changed_ = {};
  if (letPixelsGo_ && !pixelsGone_ && format_ == TextureFormat::Rgba8) {
    // Swapping with an empty vector frees the memory, which clear() would keep as capacity.
    std::vector<std::uint8_t>().swap(image_.rgba);
    pixelsGone_ = true;
  }
}

}  // namespace engine::render
