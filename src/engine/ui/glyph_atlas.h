#pragma once
// GlyphAtlas: glyphs rasterised on first use into one coverage texture (one byte a pixel, drawn as
// white at that alpha: a quarter of RGBA's memory, on both sides of the driver, which is sent only the
// rectangle of the glyphs added since), packed in shelves. It starts at 512 x 512, which holds the boot
// scene's text (a bigger start was megabytes of memory, mostly empty), and grows to 2048 x 2048; when
// even that is full it starts over with an empty texture (with a warning). Textures it let go of stay
// alive until the next frame's draw, so quads made before a restart still draw right. Glyphs are
// rasterised at the size they are shown, so the texture has no mipmaps (TextureFilter::LinearNoMipmaps):
// a new glyph costs its upload only.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/font_library.h"
#include "engine/ui/ui_map.h"

namespace engine::ui {

struct AtlasGlyph {
  Rect uv;                  // in the texture returned with it, top-left origin
  int width = 0, height = 0;  // pixels; 0 for blank glyphs (space)
  int left = 0, top = 0;      // from the pen on the baseline to the bitmap's left and top edges
  const render::Texture* texture = nullptr;
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int startSize = 512, int maxSize = 2048);

  // The glyph at this raster size (pixels per em, clamped to 4..256).
  [[nodiscard]] AtlasGlyph Get(const ResolvedGlyph& glyph, int pixelsPerEm);

  [[nodiscard]] const render::Texture& texture() const { return *texture_; }
  [[nodiscard]] std::size_t glyphCount() const { return entries_.size(); }
  [[nodiscard]] int restarts() const { return restarts_; }
  // Lets go of textures retired before the last call (call once per frame, before drawing).
  void BeginFrame();

 private:
  struct Entry {
    int x = 0, y = 0, width = 0, height = 0, left = 0, top = 0;
  };
  bool Place(int w, int h, int& x, int& y);
  void Grow();
  void Restart();
  [[nodiscard]] int FaceId(const FontFace* face);
  [[nodiscard]] AtlasGlyph ToGlyph(const Entry& e) const;

  int size_;
  int maxSize_;
  std::shared_ptr<render::Texture> texture_;
  std::vector<std::shared_ptr<render::Texture>> retired_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::vector<const FontFace*> faces_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  int restarts_ = 0;
};

}  // namespace engine::ui
