#pragma once
// The game scene "NewGame": the director with its pool, the ground that wraps, the runner, the follow
// camera, the ship of the opening, the HUD values, the speed lines and the music (tag "GameBGM").
// The runner carries the flick reader and the item art (run/runner_items_effects.h); the item bar, the
// effect strip and the King button are on a canvas of their own (items/item_run_ui.h), the King press
// also starting the runner's King effect.
//
// Scene values chosen here (the rest are the game's own numbers):
//   Speed 20 before the first frame of the run, acceleration 6 per minute, ObjectsSetNo from the
//   obstacle table (track_templates.h), CoinSetNo 0, BreakFxNo 1, eight ground tiles 16 long every 15
//   with SpawmPoint (0, 0, 105), runner at (0, 0, 0) scaled 8, camera at (0, 5.2, -8) looking 18° down
//   with FollowSpeed 5, ship at (-1.2, 0.3, 1.6), pools pre-filled (32 coin sets, 6 of each other set).

#include "engine/app/command_line.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace scenes {

engine::SceneBuild BuildNewGame(engine::Engine& engine);
// The same scene that says how each run went (run/run_report.h: "run over: score S coins C xp X
// level L"), for recorded and replayed sessions.
engine::SceneBuild BuildNewGameReported(engine::Engine& engine);
// The same scene with the autoplay bot playing it (--autoplay) and its hand on the results
// (run/results_autoplay.h), which goes back to the lobby after each run; each run is reported.
engine::SceneBuild BuildNewGameWithAutoplay(engine::Engine& engine);
// Registers "NewGame", played by the bot when the command line asks for --autoplay.
void RegisterGameScene(engine::Engine& engine, const engine::CommandLine& options);

}  // namespace scenes
