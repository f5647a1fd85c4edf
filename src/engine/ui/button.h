#pragma once
// Button: a control that calls its click listeners when tapped (pressed and released over it without
// dragging away) while interactable.
//
//   ui::Button& go = ui::MakeButton(panel, "GoButton", "GO");
//   go.onClick.AddListener(*this, [this] { GetGoButton(); });
//   go.SetInteractable(energy > 0);

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Button : public Selectable, public PointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(const PointerEventData& event) override;
  // Clicks it as a tap would (for the autoplay bot and tests); nothing while not interactable.
  void Press();
};

}  // namespace engine::ui
