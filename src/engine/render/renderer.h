#pragma once
// The renderer interface: a frame is BeginFrame, any DrawScene and DrawLayer calls, EndFrame.
//
//   renderer.BeginFrame(window.DrawableSize());
//   renderer.DrawScene(view, items);   // clears to the sky (or clear colour), then the batched 3D draws
//   renderer.DrawLayer(layer);         // 2D over it, in order
//   renderer.EndFrame();               // stats of this frame become LastFrame()
//   renderer.ReadPixels(image);        // optional: the finished frame, before the window swaps
//   window.Swap();
//
// A caller that has the frame's layer before its scene says so first, with PlanLayer(layer): a renderer
// may then leave out the scene's pixels that the layer's opaque quads will hide.
//
// Implementations: GlesRenderer (OpenGL ES 3.0, needs the window's current context) and NullRenderer
// (headless: counts what it would draw, draws nothing). Meshes and textures are uploaded lazily.

#include <glm/glm.hpp>
#include <span>

#include "engine/render/draw_batch.h"
#include "engine/render/image.h"
#include "engine/render/layer_2d.h"
#include "engine/render/scene_view.h"

namespace engine::render {

struct FrameStats {
  int drawCalls = 0;         // every draw the GPU is asked for: sky, 3D batches, 2D runs
  int sceneBatches = 0;      // instanced 3D draws
  int instances = 0;         // 3D meshes drawn
  int litPerVertex = 0;      // of them, flat-shaded ones lit at their corners (GLES)
  int culled = 0;            // 3D meshes left out: wholly outside the camera's view
  long long triangles = 0;   // 3D triangles, all instances
  int quads = 0;             // 2D quads
  int layerRuns = 0;         // 2D draws
  int sceneHiddenQuads = 0;  // opaque 2D quads whose pixels the 3D draws were spared
  glm::ivec2 targetSize{0};  // pixels
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Starts a frame drawn into a target of this size in pixels (the window's drawable size).
  virtual void BeginFrame(glm::ivec2 targetSize) = 0;
  // The layer this frame's DrawLayer will draw, told before DrawScene: what its opaque quads cover is
  // never seen, so the scene may leave those pixels out. Optional; it must be the same layer.
  virtual void PlanLayer(const Layer2D& /*layer*/) {}
  // Clears colour and depth to the sky (or view.clearColor), then draws the items that may be in view,
  // batched. The view's viewport size is taken from the target. Call once per camera; later calls draw over
  // earlier ones.
  virtual void DrawScene(const SceneView& view, std::span<const DrawItem> items) = 0;
  // Draws the layer over everything drawn so far this frame.
  virtual void DrawLayer(const Layer2D& layer) = 0;
  virtual void EndFrame() = 0;

  // Counts of the last ended frame (all zero before the first one).
  [[nodiscard]] virtual const FrameStats& LastFrame() const = 0;
  // The pixels of the frame just ended, top row first. Call after EndFrame and before the window swaps
  // (after a swap the back buffer is undefined). False when there are no pixels (null renderer).
  [[nodiscard]] virtual bool ReadPixels(Image& out) = 0;
};

}  // namespace engine::render
