#pragma once
// Textures made from RGBA8 pixel buffers (rounded panels, decals) or coverage bytes (glyph atlases).
//
// A Texture is shared and owns its pixels; renderers upload it on first use, upload it again after any
// change (its version goes up), and release the GPU copy when the last std::shared_ptr is gone. A
// texture that never changes after it is made may let its own copy of the pixels go at that first
// upload (LetPixelsGoOnceUploaded): the driver then holds the only one.
// Rows are top row first and texture coordinate (0, 0) is the top-left pixel, so an atlas cell at
// pixel (x, y, w, h) is the coordinate rectangle (x / W, y / H, w / W, h / H).

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/image.h"

namespace engine::render {

// Linear has mipmaps for drawing smaller than the texture's size; LinearNoMipmaps is for a texture only
// ever drawn at its own size (the glyph atlas), which then neither holds nor rebuilds them.
enum class TextureFilter { Linear, LinearNoMipmaps, Nearest };
enum class TextureWrap { Clamp, Repeat };
// Coverage8: one byte a pixel, drawn as white at that alpha (glyphs): a quarter of RGBA's memory, on
// both sides of the driver.
enum class TextureFormat { Rgba8, Coverage8 };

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
  // Takes the image's pixels instead of copying them.
  [[nodiscard]] static std::shared_ptr<Texture> Create(Image&& image, TextureFilter filter = TextureFilter::Linear,
                                                       TextureWrap wrap = TextureWrap::Clamp);

  // A Coverage8 texture, all zero (transparent).
  [[nodiscard]] static std::shared_ptr<Texture> CreateCoverage(int width, int height,
                                                               TextureFilter filter = TextureFilter::Linear);

  // Replaces the pixels of a sub-rectangle (x, y from the top-left; clipped to the texture): RGBA for
  // an Rgba8 texture, one byte a pixel for a Coverage8 one.
  void SetPixels(int x, int y, int width, int height, std::span<const std::uint8_t> rgba);
  void SetCoverage(int x, int y, int width, int height, std::span<const std::uint8_t> coverage);

  // The rectangle of every change since `version`, when that version is the one last marked uploaded
  // (a renderer's copy of it then needs only this rectangle); false when the whole texture is to go.
  struct ChangedRect {
    int x = 0, y = 0, width = 0, height = 0;
  };
  [[nodiscard]] bool ChangedSince(std::uint64_t version, ChangedRect& rect) const;
  // Called by a renderer once the driver holds the pixels; lets them go if the texture says so.
  void MarkUploaded() const;

  // For a texture that is neither changed nor read after it is made (a scene's drawn surfaces): the
  // first MarkUploaded lets the pixels go, and Pixels() is then empty (its size stays). The driver's
  // copy is the one drawn from, so the look is the same; a renderer that never uploads it (the
  // headless one) keeps them. SetPixels is not to be called after that, and no other renderer can
  // draw it from its pixels again.
  void LetPixelsGoOnceUploaded() { letPixelsGo_ = true; }
  [[nodiscard]] bool PixelsLetGo() const { return pixelsGone_; }

  [[nodiscard]] int Width() const { return image_.width; }
  [[nodiscard]] int Height() const { return image_.height; }
  [[nodiscard]] const Image& Pixels() const { return image_; }  // RGBA; no pixels for Coverage8
  [[nodiscard]] const std::vector<std::uint8_t>& Coverage() const { return coverage_; }  // Coverage8
  [[nodiscard]] TextureFormat Format() const { return format_; }
  [[nodiscard]] TextureFilter Filter() const { return filter_; }
  [[nodiscard]] TextureWrap Wrap() const { return wrap_; }
  [[nodiscard]] std::uint64_t Id() const { return id_; }
  [[nodiscard]] std::uint64_t Version() const { return version_; }
  [[nodiscard]] std::weak_ptr<const Texture> Weak() const { return self_; }

  // What a driver builds its sampling code for: the format, filter and wrap, and whether each side is a
  // power of two. A kind is a number below kKinds.
  static constexpr int kKinds = 48;
  [[nodiscard]] static int KindOf(TextureFormat format, TextureFilter filter, TextureWrap wrap, int width, int height);
  [[nodiscard]] int Kind() const { return KindOf(format_, filter_, wrap_, image_.width, image_.height); }
  // Every kind of texture made so far in this process, bit k for kind k (from any thread): a renderer
  // has the programs that sample them built before a scene draws, not when a texture first shows.
  [[nodiscard]] static std::uint64_t KindsMade();
  // A small blank texture of kind `kind`, not counted among those made: what a renderer's warm-up samples.
  [[nodiscard]] static std::shared_ptr<Texture> SampleOfKind(int kind);

 private:
  Texture() = default;
  // A texture as Create makes it, its kind not yet counted among those made.
  [[nodiscard]] static std::shared_ptr<Texture> Make(int width, int height, std::span<const std::uint8_t> rgba,
                                                     TextureFilter filter, TextureWrap wrap);
  void CountKind() const;
  void Changed(int x0, int y0, int x1, int y1);
  mutable Image image_;  // mutable: the first upload may let its pixels go (LetPixelsGoOnceUploaded)
  std::vector<std::uint8_t> coverage_;
  TextureFormat format_ = TextureFormat::Rgba8;
  mutable std::uint64_t uploadedVersion_ = 0;
  mutable ChangedRect changed_;
  TextureFilter filter_ = TextureFilter::Linear;
  TextureWrap wrap_ = TextureWrap::Clamp;
  std::uint64_t id_ = 0;
  std::uint64_t version_ = 1;
  bool letPixelsGo_ = false;
  mutable bool pixelsGone_ = false;
  std::weak_ptr<const Texture> self_;
};

}  // namespace engine::render
