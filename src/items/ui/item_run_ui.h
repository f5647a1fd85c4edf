#pragma once
// The run screen's item UI, on a canvas of its own over the HUD:
//
//   - the effect strip (tag "EffectTimeManeger") along the top left, under the coin and score counters:
//     one round timer per running effect, the icon inside a ring that empties as the time runs out;
//   - the item bar at the bottom right, laid out for a right thumb: the firing control in the corner,
//     the active slot (place 0, larger, with an orange rim) right beside it, the three waiting slots in
//     an arc above them, within the thumb's reach, so a waiting slot is dragged down onto the active one;
//   - the King button at the bottom left, a gold crown under a cool-down cover (King players only).
//
// Only the slots and their places catch the pointer for the bar, so only touching them slows the game;
// the firing control is beside the bar, not in it, so holding it charges at full speed.
//
// Nothing of it shows or takes the pointer until the runner is on the track, nor after the run is lost
// (RunControlsGate).
//
// The builder wires everything except what belongs to the run: the runner (playerCs) of the bar, the
// King button and the gate, and the King press's call on the runner, which the game scene binds.

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/ui/button.h"
#include "items/ui/effect_timers.h"
#include "items/ui/item_bar.h"
#include "items/ui/king_button.h"
#include "items/ui/run_controls_gate.h"

namespace items {

struct RunItemUi {
  engine::GameObject* canvas = nullptr;
  EffectTimeManeger* strip = nullptr;
  ItemManeger* bar = nullptr;
  KingButton* king = nullptr;
  engine::ui::Button* kingPress = nullptr;  // its click shows the King timer; add the runner's effect
  engine::GameObject* fireControl = nullptr;  // press and hold: ItemFireControl
  RunControlsGate* gate = nullptr;            // shows the controls while the runner runs
};

// The King item's icon.
[[nodiscard]] ItemPicture KingPicture();

// Templates of the UI: one effect timer (its icon "Sprite", the ring gauge "Ground" with its ring
// "Ground/Fill"), the use flash, one slot view (its picture, widgets::MakeItemPicture, and count badge).
[[nodiscard]] engine::Prefab EffectTimerTemplate();
[[nodiscard]] engine::Prefab UseFlashTemplate();
[[nodiscard]] engine::Prefab ItemSlotTemplate(const engine::Prefab& useFlash);

// Builds it all in the scene being built; sortingOrder of its canvas.
RunItemUi BuildRunItemUi(engine::Engine& engine, int sortingOrder = 11);

}  // namespace items
