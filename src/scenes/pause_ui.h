#pragma once
// The run's pause screen: the pause button (top right, under the score chip), a dimmer, the pause
// window with Resume and Lobby, and the big count-down numbers, on a canvas of their own over the HUD
// and the item bar (so the dimmer stops every touch on them) and under the results. Its controller
// RunPause (run/run_pause.h) sits on the canvas.

namespace engine {
class Engine;
}
namespace run {
class マネージャー;
class RunPause;
}  // namespace run

namespace scenes {

inline constexpr int kPauseSortingOrder = 15;

run::RunPause& BuildPauseScreen(engine::Engine& engine, run::マネージャー& director);

}  // namespace scenes
