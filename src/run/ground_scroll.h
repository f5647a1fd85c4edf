#pragma once
// The ground tiles' scroll: each tile moves `distance` along its own −z, and a tile whose z reaches
// kGroundWrapZ (−15) goes back to the spawn point less the distance it went past the wrap line. Keeping
// that overshoot keeps the tiles exactly one tile step apart at any speed and for any length of run;
// dropping it would open a gap of up to one frame's scroll at every wrap, growing as the run speeds up.

#include <span>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace run {

void ScrollGround(std::span<const engine::Ref<engine::GameObject>> tiles, float distance, const glm::vec3& spawnPoint);

}  // namespace run
