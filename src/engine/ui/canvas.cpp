/*
 * Answers scale, size and mapping queries from the UiSystem's current screen size, worked out anew
 * on each call, and keeps the canvas registered while enabled.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

float Canvas::scaleFactor() const { return ScaleFor(engine().Service<UiSystem>().screenSize(), referenceResolution); }

Rect Canvas::rect() const { return RectFor(engine().Service<UiSystem>().screenSize()); }

UiMap Canvas::map() const { return MapFor(engine().Service<UiSystem>().screenSize()); }

glm::vec2 Canvas::ScreenToCanvasPoint(glm::vec2 pixels) const { return pixels / scaleFactor(); }

void Canvas::OnEnable() { engine().Service<UiSystem>().Register(*this); }
void Canvas::OnDisable() {
  // The system may already be gone, hence the lookup that can give null.
  if (auto* ui = engine().FindService<UiSystem>()) ui->Unregister(*this);
}

}  // namespace engine::ui
