#pragma once
// KingButton: the extra item of the player ranked first in the world ranking. Hidden for everyone else.
//
// When the scene starts it copies the profile store's isKing, logs "isKing：True" (or False), shows or
// hides its object accordingly and sets its cool-down cover to half full. Every frame (King players
// only) the cover drains by the scaled frame time ÷ KIng_CoolTime, stopping at 0; the button is usable
// exactly when the cover is empty. So the King item is first usable 17.5 s of game time after the scene
// starts, and ten times later in real time while the item bar slows the game.
//
// The press is bound in the scene to UseKingItem here (the King timer in the effect strip) and to the
// runner's UseKingItem (the effect). A press also fills the cover again, so each use is followed by a
// full 35 s cool-down: without it the button would stay usable and every tap would stack another +10
// speed and another timer.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "items/items.h"

namespace items {

class EffectTimeManeger;

class KingButton : public engine::Behaviour {
 public:
  bool isKing = false;
  engine::Ref<engine::ui::Button> King_button;
  engine::Ref<engine::ui::Image> King_CoolTimeCover;  // scene
  static inline float KIng_CoolTime = 35.0f;
  ItemPicture King_Sprite;  // scene
  engine::Ref<EffectTimeManeger> ETmaneger;
  engine::Ref<engine::Behaviour> playerCs;  // the runner, an ItemAbilityTarget: how long its King effect lasts

  // Shows the King timer for as long as the runner's King effect lasts and starts the next cool-down.
  void UseKingItem();

  void Start() override;
  void Update() override;
  [[nodiscard]] const engine::Operations& operations() const override;
};

}  // namespace items
