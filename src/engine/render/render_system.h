#pragma once
// RenderSystem: the engine service that turns the scene's shown MeshRenderers, Cameras and the Light
// into frames. It hooks the engine's render phase, so every Engine::Frame draws one frame:
//
//   BeginFrame(target size) → clear the 2D layer, call the layer drawers (the UI) → PlanLayer
//   → for each camera by depth: DrawScene(its view, every shown mesh) → DrawLayer → EndFrame
//
// Until the app gives it a renderer (SetRenderer with the window's GlesRenderer) it draws into its own
// NullRenderer, so headless runs and tests count real draws. Swapping the window and screenshots stay
// with the app: after Engine::Frame, renderer().ReadPixels(...) then window.Swap().
//
// A headless run that reads no counts and no layer (the --headless app, the frame-rate benches) calls
// SetDrawUnseenFrames(false): frames for the null renderer then skip the draw lists no one would read.
//
//   auto& rs = engine.Service<engine::render::RenderSystem>();
//   rs.SetRenderer(gles.get());
//   rs.SetTargetSize(window->DrawableSize());   // every frame, before Engine::Frame

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/draw_batch.h"
#include "engine/render/layer_2d.h"
#include "engine/render/null_renderer.h"
#include "engine/render/scene_view.h"

namespace engine::render {

class Camera;
class Light;
class MeshRenderer;

// Scene-wide looks that belong to no object.
struct RenderSettings {
  Fog fog;
  Sky sky;
  DirectionalLight defaultLight;  // used while no Light component is enabled
};

class RenderSystem final : public EngineService {
 public:
  static inline const glm::ivec2 kDefaultTargetSize{540, 960};

  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // Not owned; must outlive its use here (set nullptr before destroying it to fall back to the null one).
  void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
  [[nodiscard]] Renderer& renderer() { return renderer_ != nullptr ? *renderer_ : null_; }

  void SetTargetSize(glm::ivec2 pixels) { targetSize_ = glm::max(pixels, glm::ivec2(1)); }
  [[nodiscard]] glm::ivec2 TargetSize() const { return targetSize_; }

  [[nodiscard]] RenderSettings& settings() { return settings_; }

  // Called in registration order during every frame, before the 3D scene is drawn, to fill the 2D layer
  // (which is drawn over it).
  int AddLayerDrawer(std::function<void(Layer2D&)> drawer);
  void RemoveLayerDrawer(int id);
  [[nodiscard]] const Layer2D& layer() const { return layer_; }

  // Off: the render phase draws nothing and the app calls Draw() itself. On by default.
  void SetDrawInRenderPhase(bool on) { autoDraw_ = on; }
  // Draws one whole frame now (what the render phase does).
  void Draw();

  // Off: while the null renderer is the target, a frame collects no draws, counts nothing (its stats and
  // FramesEnded stay as they were) and gives the layer drawers an empty layer with layerWanted() false,
  // so they only keep up what the game can see of them. On by default (tests read the counts).
  void SetDrawUnseenFrames(bool on) { drawUnseen_ = on; }
  // False while a frame no one sees asks the drawers to keep up: drawing into the layer is wasted then.
  [[nodiscard]] bool layerWanted() const { return layerWanted_; }

  [[nodiscard]] Camera* MainCamera() const;
  [[nodiscard]] const std::vector<Camera*>& Cameras() const { return cameras_; }
  // The light frames use: the first enabled Light's, else settings().defaultLight.
  [[nodiscard]] DirectionalLight CurrentLight() const;
  // The draws of every enabled MeshRenderer on a shown object, with mesh and material set.
  void CollectDrawItems(std::vector<DrawItem>& out) const;
  [[nodiscard]] std::size_t MeshRendererCount() const { return meshRenderers_.size(); }

  // Components call these from OnEnable / OnDisable.
  void Register(MeshRenderer& renderer);
  void Unregister(MeshRenderer& renderer);
  void Register(Camera& camera);
  void Unregister(Camera& camera);
  void Register(Light& light);
  void Unregister(Light& light);

 private:
  Engine& engine_;
  int hook_ = 0;
  bool autoDraw_ = true;
  bool drawUnseen_ = true;
  bool layerWanted_ = true;
  Renderer* renderer_ = nullptr;
  NullRenderer null_;
  glm::ivec2 targetSize_ = kDefaultTargetSize;
  RenderSettings settings_;
  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<std::pair<int, std::function<void(Layer2D&)>>> drawers_;
  int nextDrawer_ = 1;
  Layer2D layer_;
  std::vector<DrawItem> items_;
  std::vector<Camera*> cameraOrder_;  // this frame's cameras by depth, kept for its storage
};

}  // namespace engine::render
