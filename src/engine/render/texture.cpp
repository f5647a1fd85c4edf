#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>

namespace engine::render {

std::shared_ptr<Texture> Texture::Create(int width, int height, std::span<const std::uint8_t> rgba,
                                         TextureFilter filter, TextureWrap wrap) {
  static std::atomic<std::uint64_t> next_id{1};
  width = std::max(width, 1);
  height = std::max(height, 1);
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  assert((rgba.empty() || rgba.size() == bytes) && "pixel buffer must hold width * height RGBA pixels");
  std::shared_ptr<Texture> t(new Texture());
  t->image_.width = width;
  t->image_.height = height;
  t->image_.rgba.assign(bytes, 0);
  if (rgba.size() == bytes) std::memcpy(t->image_.rgba.data(), rgba.data(), bytes);
  t->filter_ = filter;
  t->wrap_ = wrap;
  t->id_ = next_id.fetch_add(1, std::memory_order_relaxed);
  t->self_ = t;
  return t;
}

std::shared_ptr<Texture> Texture::Create(const Image& image, TextureFilter filter, TextureWrap wrap) {
  return Create(image.width, image.height, image.rgba, filter, wrap);
}

void Texture::SetPixels(int x, int y, int width, int height, std::span<const std::uint8_t> rgba) {
  assert(rgba.size() >=
         static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4);
  const int x0 = std::max(x, 0);
  const int y0 = std::max(y, 0);
  const int x1 = std::min(x + width, image_.width);
  const int y1 = std::min(y + height, image_.height);
  if (x0 >= x1 || y0 >= y1) return;
  for (int row = y0; row < y1; ++row) {
    const std::size_t src = (static_cast<std::size_t>(row - y) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(x0 - x)) *
                            4;
    const std::size_t dst = (static_cast<std::size_t>(row) * static_cast<std::size_t>(image_.width) +
                             static_cast<std::size_t>(x0)) *
                            4;
    std::memcpy(image_.rgba.data() + dst, rgba.data() + src, static_cast<std::size_t>(x1 - x0) * 4);
  }
  ++version_;
}

}  // namespace engine::render
