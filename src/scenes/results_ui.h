#pragma once
// The game scene's end-of-run screens, built with the UI toolkit: the results panel, the level-up
// panel with its rewards strip, the loading cover and the bottom message strip. The builders only make
// and place the objects; the run director animates them (between the places of run/results_layout.h)
// and the scene binds the buttons.
//
// The results panel is shown at scale 0.35 and starts (and returns, after a continue) at 0.1: it is laid
// out at 1 / 0.35 of its size on screen, so at 0.35 it is a 960 x 1280 card and smaller scales pop it
// in. The rewards strip works the same way: its scale is (0.5, 0) while closed and (0.5, 0.5) when open.
// The level-up back plate's pivot is its bottom edge, on a stage that clips it (the lower 1000 units of
// the screen); the message strip drops out of a slot a little above the bottom of the screen.

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "run/results_layout.h"

namespace scenes {

using run::kLevelUpBackParkedY;
using run::kLevelUpBackShownY;
using run::kMessageHiddenY;
using run::kMessageShownY;
using run::kResultsHiddenScale;
using run::kResultsShownScale;

struct ResultsPanelParts {
  engine::GameObject* panel = nullptr;  // GameOverPanel: hidden, at the start scale
  engine::ui::Text* coins = nullptr;    // GOCoinCount
  engine::ui::Text* score = nullptr;    // GOScoreCount
  engine::ui::Text* level = nullptr;    // LevelText
  engine::ui::Slider* xpBar = nullptr;  // XPBar: display only
  engine::ui::Text* xpText = nullptr;   // XPText
  engine::ui::Button* continueButton = nullptr;
  engine::ui::Button* backButton = nullptr;  // starts not usable
};

struct LevelUpParts {
  engine::GameObject* panel = nullptr;    // LevelUPPanel: hidden; catches no touch itself
  engine::GameObject* back = nullptr;     // LevelUpBack: parked
  engine::ui::Text* level = nullptr;      // LUPLevelText
  engine::ui::Image* image = nullptr;     // LevelUpImage: a radial ring, fill 0
  engine::GameObject* rewards = nullptr;  // LevelUpRewards: scale (0.5, 0, 0)
  engine::ui::Button* okButton = nullptr;  // bound to LevelUPContinue
};

struct MessageStripParts {
  engine::GameObject* panel = nullptr;  // MessagePanel: hidden, at the hidden y
  engine::ui::Text* text = nullptr;     // BottomText
};

struct ResultsScreen {
  engine::GameObject* canvas = nullptr;
  engine::ui::Image* dimmer = nullptr;  // Dimed: hidden
  ResultsPanelParts results;
  LevelUpParts levelUp;
  engine::GameObject* loadingPanel = nullptr;  // LoadingPanel: shown until the director hides it
  MessageStripParts message;
};

// Each under `parent` (a canvas or a full-screen group), drawn in the order made.
ResultsPanelParts BuildResultsPanel(engine::GameObject& parent);
LevelUpParts BuildLevelUpPanel(engine::GameObject& parent);
engine::GameObject& BuildLoadingCover(engine::GameObject& parent);
MessageStripParts BuildMessageStrip(engine::GameObject& parent);
// Spins a ring gauge's ring (a radial fill) on real time, as the loading cover's does: it keeps
// turning while a scene builds or the game waits for the network.
void SpinOnRealTime(engine::ui::Image& ring);

// All of them on a canvas of their own over the game's HUD: dimmer, results, level-up, message strip,
// loading cover (topmost).
ResultsScreen BuildResultsScreen(engine::Engine& engine, int sortingOrder = 10);

}  // namespace scenes
