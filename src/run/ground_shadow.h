#pragma once
// GroundShadow: a blob shadow that stays on the ground under an object that leaves it (the runner in
// a jump). Every frame, after everything has moved, it sits at the target's x and z just above the
// ground and shrinks with the target's height; hidden while the target is.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace run {

class GroundShadow : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;
  float size = 1.6f;          // across, with the target on the ground
  float fadeHeight = 6.0f;    // height at which it has shrunk to its smallest

  void LateUpdate() override;
};

}  // namespace run
