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
#include <string>
#include <unordered_map>
#include <vector>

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
  void WarmUp(int maxFrames);
  [[nodiscard]] bool Warming() const { return warmFrames_ > 0; }

  [[nodiscard]] std::size_t UploadedMeshes() const { return meshes_.size(); }
  [[nodiscard]] std::size_t UploadedTextures() const { return textures_.size(); }
  [[nodiscard]] const GlesSky& sky() const { return sky_; }
  [[nodiscard]] const GlesLayerCache& layerCache() const { return layerCache_; }

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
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
  void DrawBatchList(const std::vector<DrawBatch>& batches);
  void ReleaseUnowned();
  // While warming: false once this frame's time for draws is spent (the draw is then left out).
  bool WarmDrawFits();
  void AimWarmDraws() const;  // the one pixel warming draws go to

  struct MeshUniforms {
    GLint viewProjection, baseColor, emissive, texture, toLight, lightColor, ambient, cameraPosition,
        fogColor, fog, rim, rimDirection;
  };
  // The lit mesh program in two builds: sampling the material's texture, and without a texture.
  struct MeshProgram {
    gles::Program program;
    MeshUniforms u{};
  };
  bool BuildMeshProgram(MeshProgram& p, bool textured, std::string& error);
  void SetViewUniforms(const MeshProgram& p, const SceneView& view);

  MeshProgram meshTextured_;
  MeshProgram meshPlain_;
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
  GLuint instanceBuffer_ = 0;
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
  SceneView view_;
  FrameStats current_;
  FrameStats last_;
  int warmFrames_ = 0;
  bool warmFrameDone_ = false;  // every draw of this frame was made
  int warmSkyStrips_ = 0;
  std::chrono::steady_clock::time_point frameStart_{};
};

}  // namespace engine::render
