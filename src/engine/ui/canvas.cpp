#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference) {
  if (reference.x <= 0 || reference.y <= 0) return 1.0f;
  return std::max(std::min(screen.x / reference.x, screen.y / reference.y), 1e-4f);
}

float Canvas::scaleFactor() const { return ScaleFor(engine().Service<UiSystem>().screenSize(), referenceResolution); }

Rect Canvas::rect() const { return RectFor(engine().Service<UiSystem>().screenSize()); }

UiMap Canvas::map() const { return MapFor(engine().Service<UiSystem>().screenSize()); }

Rect Canvas::RectFor(glm::vec2 screen) const {
  const glm::vec2 size = screen / ScaleFor(screen, referenceResolution);
  return {0, 0, size.x, size.y};
}

UiMap Canvas::MapFor(glm::vec2 screen) const { return {glm::vec2(ScaleFor(screen, referenceResolution)), glm::vec2(0.0f)}; }

glm::vec2 Canvas::ScreenToCanvasPoint(glm::vec2 pixels) const { return pixels / scaleFactor(); }

void Canvas::OnEnable() { engine().Service<UiSystem>().Register(*this); }
void Canvas::OnDisable() {
  if (auto* ui = engine().FindService<UiSystem>()) ui->Unregister(*this);
}

}  // namespace engine::ui
