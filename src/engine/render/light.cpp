/*
 * Registers the light with the RenderSystem for as long as it is enabled.
 */
#include "engine/render/light.h"

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace engine::render {

glm::vec3 Light::Direction() const {
  return transform().forward();
}

void Light::OnEnable() {
  engine().Service<RenderSystem>().Register(*this);
}

void Light::OnDisable() {
  // Looked up, not demanded: without a RenderSystem there is nothing to leave.
  if (auto* system = engine().FindService<RenderSystem>()) system->Unregister(*this);
}

}  // namespace engine::render
