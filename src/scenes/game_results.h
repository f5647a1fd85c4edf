#pragma once
// The game scene's end of a run: the results screen (results_ui.h) on its own canvas over the HUD, the
// two advert controllers (the continue video and the results banner) on an object "Ads", all handed to
// the director, and the screen's buttons bound to it: level-up OK to LevelUPContinue, CONTINUE to
// Continue, LOBBY to Back (not usable until the lobby has started loading).

namespace engine {
class Engine;
}
namespace run {
class マネージャー;
}

namespace scenes {

void BuildGameResults(engine::Engine& engine, run::マネージャー& director);

}  // namespace scenes
