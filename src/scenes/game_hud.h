#pragma once
// The run's heads-up display: the coin counter (top left), the score (top right) and the start cover
// that wipes away at the opening. Built on its own canvas over the track.

namespace engine {
class Engine;
}
namespace run {
class マネージャー;
}

namespace scenes {

// Makes the HUD canvas and hands its counters and cover to the director.
void BuildGameHud(engine::Engine& engine, run::マネージャー& director);

}  // namespace scenes
