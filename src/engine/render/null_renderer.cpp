/*
 * Tallies a frame's draws in current_ from BeginFrame on, then publishes them as last_ in
 * EndFrame, so readers of LastFrame see a finished frame's counts.
 */
#include "engine/render/null_renderer.h"

namespace engine::render {

void NullRenderer::BeginFrame(glm::ivec2 targetSize) {
  current_ = FrameStats{};
  current_.targetSize = targetSize;
}

// Adds to the counts rather than setting them, as a frame may hold one call per camera.
void NullRenderer::DrawScene(const SceneView& view, std::span<const DrawItem> items) {
  view_ = view;
  // Must precede ViewProjection() below, which is taken from this copy so that culling uses the
  // target's size.
  view_.camera.viewportSize = glm::vec2(current_.targetSize);
  if (view.sky.enabled) ++current_.drawCalls;
  current_.culled += BuildBatches(items, view.camera.position, view_.camera.ViewProjection(), batches_);
  for (const auto* list : {&batches_.opaque, &batches_.transparent}) {
    for (const DrawBatch& b : *list) {
      ++current_.drawCalls;
      ++current_.sceneBatches;
      current_.instances += static_cast<int>(b.instanceCount);
      // One batch is one draw however many instances it has: 100 boxes of 12 triangles add 1200
      // here. The cast comes first so the product is computed in 64 bits.
      current_.triangles += static_cast<long long>(b.mesh->Data().TriangleCount()) * b.instanceCount;
    }
  }
}

void NullRenderer::DrawLayer(const Layer2D& layer) {
  std::vector<Layer2DRun>& runs = runs_;
  SplitRuns(layer, runs);
  // Each run costs one draw, however many quads it holds.
  current_.drawCalls += static_cast<int>(runs.size());
  current_.layerRuns += static_cast<int>(runs.size());
  current_.quads += static_cast<int>(layer.Commands().size());
}

void NullRenderer::EndFrame() {
  last_ = current_;
  ++frames_;
}

bool NullRenderer::ReadPixels(Image& out) {
  // Clears the caller's image so that no earlier pixels pass for this frame's.
  out = Image{};
  return false;
}

}  // namespace engine::render
