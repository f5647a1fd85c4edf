/*
 * Keeps the render system's list in step with the component's enabled state.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace engine::render {

void MeshRenderer::OnEnable() {
  engine().Service<RenderSystem>().Register(*this);
}

// Without a render system there is no list to leave.
void MeshRenderer::OnDisable() {
  if (auto* system = engine().FindService<RenderSystem>()) system->Unregister(*this);
}

}  // namespace engine::render
