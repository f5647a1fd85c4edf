/*
 * Sends taps through Press, so both obey the same interactable and active checks.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
  if (!interactable() || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

}  // namespace engine::ui
