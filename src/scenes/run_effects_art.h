#pragma once
// The run's effects in the game scene: the dust and spark pools, the crash flash and the "+N" beside
// the coin counter, and the RunEffects that drives them (run/run_effects.h).

#include "engine/core/engine.h"

namespace run {
class Camera;
class マネージャー;
class プレイヤー;
}  // namespace run

namespace scenes {

void BuildRunEffects(engine::Engine& e, run::マネージャー& director, run::プレイヤー& runner, run::Camera& camera);

}  // namespace scenes
