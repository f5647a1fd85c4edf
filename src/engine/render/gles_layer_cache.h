#pragma once
// The 2D layer kept as a picture while it stays the same.
//
// On a software rasteriser the layer's quads (text, panels, a window's dimmer) cost more per frame than
// the 3D scene under them, yet a screen nobody touches records the same quads frame after frame while
// the 3D scene moves. Once a layer has come twice in a row unchanged (its vertices, every quad's texture
// with its version, its clip rectangles and the target's size), it is drawn once into a texture and
// from then on blended over the scene in one draw, until it changes. A layer that changes every frame
// (a score counting up) is drawn directly and costs only the comparison and a copy of its vertices and
// quad keys for the next one.
//
// The picture holds premultiplied colour: the layer blends colour by its alpha and adds alpha over
// (1 - alpha) (the renderer's blend for 2D), so from cleared black the texture holds each pixel's
// colour times its coverage and the coverage, and one blend of (1, 1 - alpha) over the scene gives
// what drawing the quads there would have, within a step of 8-bit rounding.
//
// The blend reads every pixel it covers, and a HUD's quads sit along the screen's edges: the picture is
// blended only over the cells of a 16-pixel grid that a quad touches (merged into rectangles), not over
// the box around them all. Elsewhere the picture is transparent black, which the blend leaves as it is.
//
// Needs a current GLES 3.0 context for its whole life.

#include <GLES3/gl3.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/render/gles_program.h"
#include "engine/render/gles_render_texture.h"
#include "engine/render/layer_2d.h"

namespace engine::render {

class GlesLayerCache {
 public:
  // What to do with this frame's layer.
  enum class Use {
    Direct,     // changed since the last frame: draw the quads over the scene
    Fill,       // the same as the last frame's: draw the quads into the picture (BeginFill/EndFill), then Composite
    Composite,  // the picture holds it: only blend the picture over the scene
  };

  GlesLayerCache() = default;
  ~GlesLayerCache();
  GlesLayerCache(const GlesLayerCache&) = delete;
  GlesLayerCache& operator=(const GlesLayerCache&) = delete;

  // False, with a one-line reason, when the program fails to build.
  bool Init(std::string& error);

  // Compares the layer with the last one seen and remembers it. `vertices` is the layer's vertex data
  // as the renderer uploads it.
  [[nodiscard]] Use Decide(const Layer2D& layer, std::span<const float> vertices, glm::ivec2 target);

  // Binds the picture's framebuffer (at the target size Decide was given), cleared to transparent, with
  // the viewport on all of it; EndFill binds the window's framebuffer again.
  void BeginFill();
  void EndFill();
  // Blends the picture over the bound framebuffer inside the pixels the layer's quads touch.
  void Composite();
  // The composite's draw of `texture` (the picture's kind) over a cell at the origin of the bound
  // target, in the caller's state (a warm-up's, one pixel): the picture and the layer's cells stay as
  // they are.
  void WarmComposite(glm::ivec2 target, GLuint texture);

  // Times the picture was drawn, for tests.
  [[nodiscard]] int Fills() const { return fills_; }
  // Pixels the composite blends: those of the cells the picture's quads touch.
  [[nodiscard]] long long CompositedPixels() const { return compositedPixels_; }

 private:
  // Finds the cells the layer's quads touch and makes the rectangles the composite draws.
  void MarkCells(const Layer2D& layer, glm::ivec2 target);

  gles::Program composite_;
  GLint compositeTexture_ = -1;
  GLint compositeTargetSize_ = -1;
  GLuint vao_ = 0;
  GLuint corners_ = 0;  // the rectangles' triangles, two corners' floats each
  GLuint warmVao_ = 0;
  GLuint warmCorners_ = 0;  // one cell's
  gles::RenderTexture picture_;

  // The last layer seen.
  std::vector<float> vertices_;
  std::vector<std::uint64_t> textures_;  // per quad: id and version, 0 for a plain one
  std::vector<Rect> clips_;
  std::vector<int> clipOfQuad_;
  glm::ivec2 target_{0, 0};
  bool held_ = false;  // the picture shows the last layer seen
  std::vector<std::uint8_t> cells_;  // 1 where a quad touches, a row of cells after another from the bottom
  // Rectangles of cells (x0, y0, x1, y1) that reach the row below the one being looked at, and those
  // that reach it.
  std::vector<glm::ivec4> open_;
  std::vector<glm::ivec4> grown_;
  std::vector<float> cornerData_;
  GLsizei cornerCount_ = 0;
  long long compositedPixels_ = 0;
  int fills_ = 0;
};

}  // namespace engine::render
