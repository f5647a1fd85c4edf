#pragma once
// GamepadInput: a game controller's hand on the runner and the item bar. It sits beside the runner.
//
// Edges only, as flicks are: the d-pad or the left stick going left or right changes lane (InpuLeft,
// InpuRight), up or A jumps (InputUp), down or B slides or falls fast (InpuDown); a held direction does
// not repeat. The right trigger is the item bar's firing control: pressed, the charge runs
// (InputTouchStart); let go, it stops (InputTouchEnd). Nothing reaches the runner or starts a charge
// while the runner is switched off (the run lost or paused); letting go of the trigger always counts.
// Start pauses (RunPause reads it).

#include "engine/core/behaviour.h"

namespace run {

class GamepadInput : public engine::Behaviour {
 public:
  void Update() override;
};

}  // namespace run
