#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on) pressed_ = false;
  ApplyLook();
}

Selectable::State Selectable::state() const {
  if (!interactable_) return State::Disabled;
  if (pressed_) return State::Pressed;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

void Selectable::ApplyLook() {
  StateLook look = looks.normal;
  switch (state()) {
    case State::Disabled: look = looks.disabled; break;
    case State::Pressed: look = looks.pressed; break;
    case State::Highlighted: look = looks.highlighted; break;
    case State::Normal: break;
  }
  ApplyLookTo(gameObject(), look);
}

void Selectable::ApplyLookTo(GameObject& object, const StateLook& look) {
  // A walk rather than a list of the graphics: every control does this every frame, without the heap.
  object.ForEachComponent<Graphic>([&](Graphic& g) { g.SetStateLook(look.tint, look.greyOut); });
  for (Transform* child : object.transform().children()) ApplyLookTo(child->gameObject(), look);
}

void Selectable::OnEnable() {
  engine().Service<UiSystem>().Register(*this);
  ApplyLook();
}
void Selectable::OnDisable() {
  hovered_ = pressed_ = false;
  ApplyLook();
  if (auto* ui = engine().FindService<UiSystem>()) ui->Unregister(*this);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  // With touch, enter comes with the press and leave with the release, so nothing stays lit.
  hovered_ = true;
  ApplyLook();
}
void Selectable::OnPointerExit(const PointerEventData&) {
  hovered_ = false;
  ApplyLook();
}
void Selectable::OnPointerDown(const PointerEventData&) {
  if (!interactable_) return;
  pressed_ = true;
  ApplyLook();
}
void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyLook();
}

}  // namespace engine::ui
