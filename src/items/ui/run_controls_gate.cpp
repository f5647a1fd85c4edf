/*
 * Compares the runner's readiness with the canvas state every frame and acts only when they
 * differ, which limits LetGo to the moment the canvas is switched off.
 */
#include "items/ui/run_controls_gate.h"

#include "items/ui/item_ability_target.h"
#include "items/ui/item_bar.h"

namespace items {

void RunControlsGate::Awake() {
  Open(false);
}

void RunControlsGate::Update() {
  const auto* runner = dynamic_cast<const ItemAbilityTarget*>(playerCs.get());
  Open(runner != nullptr && runner->ReadyForItems());
}

void RunControlsGate::Open(bool open) {
  engine::ui::Canvas* c = canvas.get();
  if (c == nullptr || c->enabled() == open) return;
  c->SetEnabled(open);
  if (!open && bar) bar->LetGo();
}

}  // namespace items
