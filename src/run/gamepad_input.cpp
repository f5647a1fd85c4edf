/*
 * Polls the controller's button edges once a frame and passes them to the runner beside it and to
 * the item bar, which is found by tag when the trigger needs it.
 */
#include "run/gamepad_input.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "items/ui/item_bar.h"
#include "run/runner.h"

namespace run {

namespace {

using engine::PadButton;

// PadButton::Count stands for no third button. Two buttons of one move going down in the same
// frame still make a single call.
bool Went(const engine::Input& input, PadButton a, PadButton b, PadButton c = PadButton::Count) {
  return input.GetPadButtonDown(a) || input.GetPadButtonDown(b) || (c != PadButton::Count && input.GetPadButtonDown(c));
}

items::ItemManeger* ItemBar() {
  engine::GameObject* bar = engine::FindWithTag("ItemManeger");
  return bar != nullptr ? bar->GetComponent<items::ItemManeger>() : nullptr;
}

}  // namespace

void GamepadInput::Update() {
  const engine::Input& input = engine::InputSystem::Current();
  // Handled before the runner check below, so a charge begun earlier can still be ended after the
  // runner is switched off.
  if (input.GetPadButtonUp(PadButton::RightTrigger)) {
    if (items::ItemManeger* bar = ItemBar()) bar->InputTouchEnd();
  }
  auto* runner = gameObject().GetComponent<プレイヤー>();
  if (runner == nullptr || !runner->enabled()) return;

  if (Went(input, PadButton::DPadLeft, PadButton::StickLeft)) runner->InpuLeft();
  if (Went(input, PadButton::DPadRight, PadButton::StickRight)) runner->InpuRight();
  if (Went(input, PadButton::DPadUp, PadButton::StickUp, PadButton::A)) runner->InputUp();
  if (Went(input, PadButton::DPadDown, PadButton::StickDown, PadButton::B)) runner->InpuDown();
  if (input.GetPadButtonDown(PadButton::RightTrigger)) {
    items::ItemManeger* bar = ItemBar();
    // An empty deck starts no charge.
    if (bar != nullptr && !bar->NoDeckItems) bar->InputTouchStart();
  }
}

}  // namespace run
