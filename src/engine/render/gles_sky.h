#pragma once
// The GLES renderer's sky: a gradient from horizon to zenith, three layers of stars (many faint small
// ones far away, fewer brighter ones nearer, a few bright ones with a halo) over a faint band of the
// galaxy, and the Earth with clouds, night side and atmosphere.
//
// The sky depends only on view directions, never on the camera's position, so it is rendered once
// into a texture of the target's size and drawn from there every frame as one textured full-screen
// triangle. The texture is rendered again only when something it shows changes: the camera's
// rotation or field of view, the target size or a field of Sky. A camera that shakes or follows the
// runner without turning costs a texture copy per frame, whatever the sky's shader costs.
//
// Needs a current GLES 3.0 context for its whole life.

#include <GLES3/gl3.h>

#include <array>
#include <string>

#include "engine/render/gles_program.h"
#include "engine/render/gles_render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_view.h"

namespace engine::render {

class GlesSky {
 public:
  GlesSky() = default;
  ~GlesSky();
  GlesSky(const GlesSky&) = delete;
  GlesSky& operator=(const GlesSky&) = delete;

  // False, with a one-line reason, when a shader fails to build. `copy` draws the texture over the
  // target and outlives the sky.
  bool Init(const gles::PictureCopy& copy, std::string& error);

  // Renders the sky texture again if `camera` and `sky` show something else than it holds. Call
  // before the frame's clear: it draws into its own framebuffer and leaves the window's bound, with
  // the viewport set to `target`. With `rows` above 0 it renders at most that many rows from the
  // bottom up, going on from there at the next call: the sky is then not drawn until it is whole.
  // True when it rendered (some of) the texture.
  bool Prepare(const CameraView& camera, const Sky& sky, glm::ivec2 target, int rows = 0);
  // The texture shows the sky last asked for, whole.
  [[nodiscard]] bool Ready() const { return valid_; }
  // Draws the texture at the far plane over whatever no geometry covers (depth test, no depth write);
  // one draw call, counted in `stats`.
  void Draw(FrameStats& stats);
  // The sky's program drawn over the bound target in the caller's state (a warm-up's, one pixel), with
  // whatever it was last given; its texture stays as it is.
  void WarmDraw() const;

  // Times the texture was rendered: once for a camera that never turns.
  [[nodiscard]] int Renders() const { return renders_; }

 private:
  void Render(const CameraView& camera, const Sky& sky, glm::ivec2 target, int firstRow, int endRow);

  gles::Program sky_;
  struct SkyUniforms {
    GLint cameraRotation, tanHalfFov, zenith, horizon, stars, starCells, planet, planetSun, ocean, land,
        cloud, atmosphere;
  } su_{};
  const gles::PictureCopy* copy_ = nullptr;  // draws the texture over the target
  GLuint vao_ = 0;
  gles::RenderTexture texture_;
  // What the texture shows: every number the sky's shader reads.
  std::array<float, 40> key_{};
  bool valid_ = false;
  int nextRow_ = 0;  // of a render done in strips: 0 when none is under way
  int renders_ = 0;
};

}  // namespace engine::render
