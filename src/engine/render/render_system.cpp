#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace engine::render {

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddPhaseHook(Phase::Render, [this] {
    if (autoDraw_) Draw();
  });
}

RenderSystem::~RenderSystem() {
  engine_.RemovePhaseHook(hook_);
  for (MeshRenderer* r : meshRenderers_) r->slot_ = -1;
}

int RenderSystem::AddLayerDrawer(std::function<void(Layer2D&)> drawer) {
  drawers_.emplace_back(nextDrawer_, std::move(drawer));
  return nextDrawer_++;
}

void RenderSystem::RemoveLayerDrawer(int id) {
  std::erase_if(drawers_, [id](const auto& d) { return d.first == id; });
}

void RenderSystem::Register(MeshRenderer& r) {
  if (r.slot_ >= 0) return;
  r.slot_ = static_cast<int>(meshRenderers_.size());
  meshRenderers_.push_back(&r);
}

void RenderSystem::Unregister(MeshRenderer& r) {
  if (r.slot_ < 0) return;
  const auto slot = static_cast<std::size_t>(r.slot_);
  meshRenderers_[slot] = meshRenderers_.back();
  meshRenderers_[slot]->slot_ = static_cast<int>(slot);
  meshRenderers_.pop_back();
  r.slot_ = -1;
}

void RenderSystem::Register(Camera& c) {
  if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}
void RenderSystem::Unregister(Camera& c) {
  std::erase(cameras_, &c);
}
void RenderSystem::Register(Light& l) {
  if (std::find(lights_.begin(), lights_.end(), &l) == lights_.end()) lights_.push_back(&l);
}
void RenderSystem::Unregister(Light& l) {
  std::erase(lights_, &l);
}

Camera* RenderSystem::MainCamera() const {
  for (Camera* c : cameras_) {
    if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
  }
  for (Camera* c : cameras_) {
    if (c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

DirectionalLight RenderSystem::CurrentLight() const {
  for (const Light* l : lights_) {
    if (!l->isActiveAndEnabled()) continue;
    DirectionalLight d;
    d.direction = l->Direction();
    d.color = l->color;
    d.intensity = l->intensity;
    d.ambient = l->ambient;
    return d;
  }
  return settings_.defaultLight;
}

void RenderSystem::CollectDrawItems(std::vector<DrawItem>& out) const {
  out.clear();
  out.reserve(meshRenderers_.size());
  for (const MeshRenderer* r : meshRenderers_) {
    if (!r->mesh || !r->material || !r->isActiveAndEnabled()) continue;
    out.push_back({r->mesh.get(), r->material.get(), r->transform().localToWorldMatrix()});
  }
}

void RenderSystem::Draw() {
  if (renderer_ == nullptr && !drawUnseen_) {
    // Nothing reads this frame: the drawers only keep up their state (a control's look, a text's layout).
    layer_.Clear();
    struct Unwanted {
      bool& wanted;
      explicit Unwanted(bool& w) : wanted(w) { wanted = false; }
      ~Unwanted() { wanted = true; }
      Unwanted(const Unwanted&) = delete;
      Unwanted& operator=(const Unwanted&) = delete;
    } unwanted(layerWanted_);
    for (std::size_t i = 0, n = drawers_.size(); i < n && i < drawers_.size(); ++i) drawers_[i].second(layer_);
    return;
  }
  Renderer& target = renderer();
  target.BeginFrame(targetSize_);
  CollectDrawItems(items_);
  // The layer first, so that the renderer knows what it will hide of the scene.
  layer_.Clear();
  // By index: a drawer may add or remove drawers; additions take part from the next frame.
  for (std::size_t i = 0, n = drawers_.size(); i < n && i < drawers_.size(); ++i) drawers_[i].second(layer_);
  target.PlanLayer(layer_);

  std::vector<Camera*>& order = cameraOrder_;
  order.clear();
  for (Camera* c : cameras_) {
    if (c->isActiveAndEnabled()) order.push_back(c);
  }
  // By depth, ties in registration order; an insertion sort is stable without a buffer (a few cameras).
  for (std::size_t i = 1; i < order.size(); ++i) {
    Camera* c = order[i];
    std::size_t k = i;
    for (; k > 0 && c->depth < order[k - 1]->depth; --k) order[k] = order[k - 1];
    order[k] = c;
  }

  SceneView view;
  view.light = CurrentLight();
  view.fog = settings_.fog;
  if (order.empty()) {
    // Nothing looks at the scene: a plain black frame, so the 2D layer still has a clean background.
    view.sky.enabled = false;
    target.DrawScene(view, {});
  }
  for (const Camera* c : order) {
    view.camera = c->View();
    view.sky = settings_.sky;
    if (c->clearFlags == CameraClear::SolidColor) view.sky.enabled = false;
    view.clearColor = c->backgroundColor;
    target.DrawScene(view, items_);
  }

  target.DrawLayer(layer_);
  target.EndFrame();
}

}  // namespace engine::render
