/*
 * Gathers the object's world pose, the lens fields and the target size into a CameraView, and
 * keeps the camera registered with the render system while it is enabled.
 */
#include "engine/render/camera.h"

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace engine::render {

CameraView Camera::View() const {
  CameraView v;
  const Transform& t = transform();
  v.position = t.position();
  v.rotation = t.rotation();
  v.fieldOfView = fieldOfView;
  v.nearPlane = nearClipPlane;
  v.farPlane = farClipPlane;
  const RenderSystem* system = engine().FindService<RenderSystem>();
  // Without a render system the default target size stands in, so the view can still be computed.
  v.viewportSize = glm::vec2(system != nullptr ? system->TargetSize() : RenderSystem::kDefaultTargetSize);
  return v;
}

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  auto* system = Engine::Current().FindService<RenderSystem>();
  return system != nullptr ? system->MainCamera() : nullptr;
}

void Camera::OnEnable() {
  engine().Service<RenderSystem>().Register(*this);
}

void Camera::OnDisable() {
  // The lookup may give null here, in which case there is nothing to unregister from.
  if (auto* system = engine().FindService<RenderSystem>()) system->Unregister(*this);
}

}  // namespace engine::render
