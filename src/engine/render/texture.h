#pragma once
// Textures made from RGBA8 pixel buffers (glyph atlases, rounded panels, decals).
//
// A Texture is shared and owns its pixels; renderers upload it on first use, upload it again after any
// change (its version goes up), and release the GPU copy when the last std::shared_ptr is gone.
// Rows are top row first and texture coordinate (0, 0) is the top-left pixel, so an atlas cell at
// pixel (x, y, w, h) is the coordinate rectangle (x / W, y / H, w / W, h / H).

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>

#include "engine/render/image.h"

namespace engine::render {

// Linear has mipmaps for drawing smaller than the texture's size; LinearNoMipmaps is for a texture only
// ever drawn at its own size (the glyph atlas), which then neither holds nor rebuilds them.
enum class TextureFilter { Linear, LinearNoMipmaps, Nearest };
enum class TextureWrap { Clamp, Repeat };

class Texture {
 public:
  // A texture of these pixels (width * height * 4 bytes, asserted), or of transparent black when empty.
  [[nodiscard]] static std::shared_ptr<Texture> Create(int width, int height,
                                                       std::span<const std::uint8_t> rgba = {},
                                                       TextureFilter filter = TextureFilter::Linear,
                                                       TextureWrap wrap = TextureWrap::Clamp);
  [[nodiscard]] static std::shared_ptr<Texture> Create(const Image& image,
                                                       TextureFilter filter = TextureFilter::Linear,
                                                       TextureWrap wrap = TextureWrap::Clamp);

  // Replaces the pixels of a sub-rectangle (x, y from the top-left; clipped to the texture).
  void SetPixels(int x, int y, int width, int height, std::span<const std::uint8_t> rgba);

  [[nodiscard]] int Width() const { return image_.width; }
  [[nodiscard]] int Height() const { return image_.height; }
  [[nodiscard]] const Image& Pixels() const { return image_; }
  [[nodiscard]] TextureFilter Filter() const { return filter_; }
  [[nodiscard]] TextureWrap Wrap() const { return wrap_; }
  [[nodiscard]] std::uint64_t Id() const { return id_; }
  [[nodiscard]] std::uint64_t Version() const { return version_; }
  [[nodiscard]] std::weak_ptr<const Texture> Weak() const { return self_; }

 private:
  Texture() = default;
  Image image_;
  TextureFilter filter_ = TextureFilter::Linear;
  TextureWrap wrap_ = TextureWrap::Clamp;
  std::uint64_t id_ = 0;
  std::uint64_t version_ = 1;
  std::weak_ptr<const Texture> self_;
};

}  // namespace engine::render
