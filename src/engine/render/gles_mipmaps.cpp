/*
 * Builds a texture's chain of smaller levels on the CPU and sends it to the bound GL_TEXTURE_2D.
 * UploadTexture sends level 0 as given, then feeds each result back into HalveImage until both
 * sides are 1. The caller binds the texture beforehand and sets its filters and wrapping
 * afterwards.
 */
#include "engine/render/gles_mipmaps.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

namespace engine::render::gles {

void HalveImage(const Image& source, Image& half) {
  half.width = std::max(1, source.width / 2);
  half.height = std::max(1, source.height / 2);
  half.rgba.resize(static_cast<std::size_t>(half.width) * static_cast<std::size_t>(half.height) * 4);
  // A side of 1 stays 1: both taps land on the same texel.
  const int stepX = source.width > 1 ? 1 : 0;
  const int stepY = source.height > 1 ? 1 : 0;
  const auto texel = [&](int x, int y) {
    return source.rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(source.width) +
                                 static_cast<std::size_t>(x)) * 4;
  };
  std::uint8_t* out = half.rgba.data();
  for (int y = 0; y < half.height; ++y) {
    const int y0 = y * 2 * stepY;
    for (int x = 0; x < half.width; ++x) {
      const int x0 = x * 2 * stepX;
      const std::uint8_t* a = texel(x0, y0);
      const std::uint8_t* b = texel(x0 + stepX, y0);
      const std::uint8_t* c = texel(x0, y0 + stepY);
      const std::uint8_t* d = texel(x0 + stepX, y0 + stepY);
      // The + 2 rounds to the nearest: 10, 11, 11, 11 sum to 43, and 45 / 4 gives 11 where 43 / 4
      // would give 10.
      for (int k = 0; k < 4; ++k) *out++ = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
    }
  }
}

void UploadTexture(const Image& image, bool mipmaps) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
  if (!mipmaps) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return;
  }
  Image levels[2];
  const Image* above = &image;
  int level = 0;
  while (above->width > 1 || above->height > 1) {
    // The two buffers take turns, since HalveImage reads one level while it writes the next: level
    // 1 lands in levels[0], level 2 in levels[1], level 3 in levels[0] again.
    Image& next = levels[level % 2];
    HalveImage(*above, next);
    ++level;
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, next.width, next.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 next.rgba.data());
    above = &next;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
}

}  // namespace engine::render::gles
