#include "engine/ui/button.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
  if (!interactable() || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

}  // namespace engine::ui
