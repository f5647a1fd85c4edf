#pragma once
// How the lobby's scale windows open and close: opening shows the window and grows it to its scale
// in 0.3 s (ease-in-out back); closing shrinks it to 0.2 in 0.2 s (ease-in-out quintic) and hides it
// when the shrink completes. A closing window counts as shown until then, and keeps the closing scale
// while hidden, so the next opening grows it from there. The dimmer is the caller's.

#include "engine/core/game_object.h"

namespace lobby {

inline constexpr float kWindowClosedScale = 0.2f;

void Grow(engine::GameObject& window, float scale);
void Shrink(engine::GameObject& window);

}  // namespace lobby
