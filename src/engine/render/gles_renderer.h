#pragma once
// OpenGL ES 3.0 renderer. Create it while the window's context is current and destroy it before the
// window (it frees GL objects). One instanced draw per batch (see draw_batch.h), one draw for the sky
// (a copy of its texture, see gles_sky.h), one per 2D run, or one for the whole 2D layer while it stays
// the same (gles_layer_cache.h). Meshes and textures upload on first use and are freed a frame after their last owner
// lets go of them.

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gles_draw_states.h"
#include "engine/render/gles_layer_cache.h"
#include "engine/render/gles_program.h"
#include "engine/render/gles_sky.h"
#include "engine/render/renderer.h"

namespace engine::render {

class GlesRenderer final : public Renderer {
 public:
  // Null, with a one-line reason in `error`, when the context is not GLES 3.0 or a shader fails.
  [[nodiscard]] static std::unique_ptr<GlesRenderer> Create(std::string& error);
  ~GlesRenderer() override;

  void BeginFrame(glm::ivec2 targetSize) override;
  // Keeps the layer's opaque plain quads (untextured, unclipped): each scene's draws then skip their
  // pixels, held off by the depth those quads leave at the near plane, so a card or a window spares
  // the rasteriser the 3D scene behind it. Also sends the layer's textures that changed since the
  // driver got them, before any of the frame's draws.
  void PlanLayer(const Layer2D& layer) override;
  void DrawScene(const SceneView& view, std::span<const DrawItem> items) override;
  void DrawLayer(const Layer2D& layer) override;
  void EndFrame() override;
  [[nodiscard]] const FrameStats& LastFrame() const override { return last_; }
  [[nodiscard]] bool ReadPixels(Image& out) override;

  // Warming up, for the first frames of a game: a driver compiles its programs for each new draw state
  // (blend, depth, the bound textures' kinds) at the first draw that uses it, well over a frame's
  // time on a software rasteriser, and the sky's first render is as dear. While warming, a frame
  // shows only its clear colour: every draw goes to one pixel, as many as fit in a few milliseconds
  // (the rest wait for the next frame), so the programs compile and the meshes and textures upload,
  // and the sky renders a strip per frame. The first frame that makes all its draws in time with the
  // sky whole ends it; after `maxFrames` frames it ends anyway.
  //
  // Besides the scene's own draws, a warm-up draws every state the renderer can draw in (gles_draw_states.h)
  // that it has not yet: each program with each blend, depth and target it is used with, the textured
  // ones with every kind of texture made so far. So a window that opens, a layer kept as a picture, an
  // effect that first shows, a texture first drawn later compile nothing; the warm-up lasts until these
  // are all drawn, however many frames that takes (at least one a frame).
  void WarmUp(int maxFrames);
  [[nodiscard]] bool Warming() const { return warmFrames_ > 0; }
  // Before the first frame, with the window just open on a target of `targetSize`: every state a warm-up
  // would draw now (the texture-less ones, the sky's among them, and those of the kinds of texture made
  // so far) is drawn at once, a pixel each, then cleared. The driver's compiler starts and the dearest
  // builds (the first program's, the sky's) happen while nothing is shown yet, not inside a frame; the
  // first scene's warm-up is left only the kinds of texture made after this.
  void WarmBeforeFirstFrame(glm::ivec2 targetSize);
  // When the coming frame began, before its updates: a warming frame's time for draws counts from
  // there, so a frame whose updates took long leaves its compiles to the next (BeginFrame's own time
  // where not told).
  void FrameBegan(std::chrono::steady_clock::time_point at) { frameBegan_ = at; }

  [[nodiscard]] std::size_t UploadedMeshes() const { return meshes_.size(); }
  [[nodiscard]] std::size_t UploadedTextures() const { return textures_.size(); }
  [[nodiscard]] const GlesSky& sky() const { return sky_; }
  [[nodiscard]] const GlesLayerCache& layerCache() const { return layerCache_; }
  [[nodiscard]] const DrawStateLog& drawStates() const { return drawStates_; }

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    bool flat = false;  // every triangle's corners share one normal
  };
  struct GpuTexture {
    std::weak_ptr<const Texture> owner;
    GLuint id = 0;
    std::uint64_t version = 0;
  };

  GlesRenderer() = default;
  bool Init(std::string& error);
  GpuMesh& MeshFor(const Mesh& mesh);
  GLuint TextureFor(const Texture* texture);
  void SendIfChanged(const Texture& texture);  // only a texture the driver holds at another version
  void DrawBatchList(const std::vector<DrawBatch>& batches, bool transparent);
  // The batch's model matrices to the start of the instance buffer, which the mesh vertex arrays read.
  void UploadInstances(const glm::mat4* models, std::size_t count);
  // Vertex data of 2D quads as the layer's program reads it, appended to `out`.
  static void AppendLayerVertices(const Layer2DCommand& c, std::vector<float>& out);
  // The layer's vertex array bound, with `vertices` (AppendLayerVertices') for `quads` quads in its
  // vertex buffer and an index buffer that covers them.
  void BindLayerQuads(const std::vector<float>& vertices, std::size_t quads);
  // The layer's index buffer (bound with its vertex array) covers at least `quads` quads.
  void CoverLayerQuads(std::size_t quads);
  // Depth at the near plane where the planned layer's opaque quads are, nothing in colour.
  void HoldOutPlannedQuads();
  void ReleaseUnowned();
  // While warming: false once this frame's time for draws is spent (the draw is then left out).
  bool WarmDrawFits();
  void AimWarmDraws() const;  // the one pixel warming draws go to
  // Every state the renderer can draw in that it has not drawn yet, given the kinds of texture made.
  void ListStatesToWarm();
  // Draws the states listed, one pixel each, while the frame's time allows (one at least).
  void WarmListedStates();
  void WarmDraw(const DrawState& state);
  GLuint WarmTexture(int kind);  // a small texture of that kind
  // The kind of the render textures (sky, layer picture) at the target's size.
  [[nodiscard]] int RenderTextureKind() const;

  struct MeshUniforms {
    GLint viewProjection, baseColor, emissive, texture, toLight, lightColor, ambient, cameraPosition,
        fogColor, fog, rim, rimDirection;
  };
  // The lit mesh program in four builds: with or without the material's texture; lit per pixel (with
  // the rim light), or per vertex for a flat-shaded mesh whose material has no rim. (A build of its own
  // for the rim would be first drawn when the runner shows, after the warm-up: its compile would bring
  // the driver's compiler code back into memory in the middle of the run.)
  struct MeshProgram {
    gles::Program program;
    MeshUniforms u{};
  };
  enum MeshLighting { kPerPixel = 0, kPerVertex = 2 };
  bool BuildMeshProgram(MeshProgram& p, bool textured, MeshLighting lighting, std::string& error);
  void SetViewUniforms(const MeshProgram& p, const SceneView& view);
  [[nodiscard]] const MeshProgram& MeshProgramFor(const Material& m, const GpuMesh& mesh) const;

  MeshProgram meshPrograms_[4];  // by MeshProgramFor: textured 1, plus the lighting
  gles::Program layer_;
  gles::Program layerPlain_;  // untextured quads
  gles::PictureCopy pictureCopy_;  // before the sky and the layer cache, which draw with it
  GlesSky sky_;
  GlesLayerCache layerCache_;
  struct LayerUniforms {
    GLint targetSize, texture;
  } lu_{};
  GLint plainTargetSize_ = -1;

  GLuint white_ = 0;  // 1x1 white: untextured materials and quads
  GLuint instanceBuffer_ = 0;  // a batch's model matrices, from its start
  std::size_t instanceRoom_ = 0;  // matrices it holds room for
  GLuint layerVao_ = 0;
  GLuint layerVertices_ = 0;
  GLuint layerIndices_ = 0;
  std::size_t layerIndexQuads_ = 0;  // quads the index buffer covers

  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::unordered_map<std::uint64_t, GpuTexture> textures_;
  DrawBatches batches_;
  std::vector<Layer2DRun> runs_;  // the last layer's, kept for its storage
  std::vector<Layer2DRun> splitRuns_;  // the same, cut where plain quads' opacity changes
  std::vector<float> layerData_;
  std::vector<float> plannedOpaque_;  // vertex data of the planned layer's opaque plain quads
  int plannedOpaqueQuads_ = 0;
  SceneView view_;
  FrameStats current_;
  FrameStats last_;
  int warmFrames_ = 0;
  bool warmFrameDone_ = false;  // every draw of this frame was made
  int warmSkyStrips_ = 0;
  DrawStateLog drawStates_;
  std::vector<DrawState> statesToWarm_;
  std::shared_ptr<const Mesh> warmMesh_;  // one triangle, for the mesh programs' warming draws
  gles::RenderTexture warmTarget_;        // a pixel of the render textures' format
  GLuint warmTextures_[Texture::kKinds] = {};
  std::chrono::steady_clock::time_point frameStart_{};
  std::optional<std::chrono::steady_clock::time_point> frameBegan_;  // told for the coming frame
};

}  // namespace engine::render
