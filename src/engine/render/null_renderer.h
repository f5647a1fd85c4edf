#pragma once
// Headless renderer: batches exactly like the GLES renderer and counts the draws it would make, so
// tests and --headless runs see real draw-call figures without a GPU. Draws nothing; no pixels.

#include "engine/render/renderer.h"

namespace engine::render {

class NullRenderer final : public Renderer {
 public:
  void BeginFrame(glm::ivec2 targetSize) override;
  void DrawScene(const SceneView& view, std::span<const DrawItem> items) override;
  void DrawLayer(const Layer2D& layer) override;
  void EndFrame() override;
  [[nodiscard]] const FrameStats& LastFrame() const override { return last_; }
  [[nodiscard]] bool ReadPixels(Image& out) override;

  [[nodiscard]] int FramesEnded() const { return frames_; }
  // The view of the last DrawScene call, with its viewport size set from the target.
  [[nodiscard]] const SceneView& LastView() const { return view_; }

 private:
  FrameStats current_;
  FrameStats last_;
  SceneView view_;
  DrawBatches batches_;
  std::vector<Layer2DRun> runs_;  // the last layer's, kept for its storage
  int frames_ = 0;
};

}  // namespace engine::render
