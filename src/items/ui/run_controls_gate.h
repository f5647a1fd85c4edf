#pragma once
// RunControlsGate: the run's item controls (item bar, firing control, King button, effect strip) are
// drawn and take the pointer only while the runner is on the track and running. It sits on their
// canvas and switches the canvas itself on and off, so the controls' own behaviours keep their timing
// (the King cool-down drains from the scene start) while nothing of them shows or acts during the
// opening, over the start cover, or after the run is lost. When the controls go away under a finger,
// the bar lets go of it (no charge goes on, the time scale is given back).

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"

namespace items {

class ItemManeger;

class RunControlsGate : public engine::Behaviour {
 public:
  engine::Ref<engine::Behaviour> playerCs;  // the runner; an ItemAbilityTarget
  engine::Ref<engine::ui::Canvas> canvas;
  engine::Ref<ItemManeger> bar;

  void Awake() override;
  void Update() override;

 private:
  void Open(bool open);
};

}  // namespace items
