#pragma once
// EffectTimeManeger: the strip of effect timers on the run screen, one per fired item (and one for the
// King item). Tag "EffectTimeManeger"; the item bar and the King button find it by that tag.
//
// A timer is an instance of ItemTemplate with a child "Sprite" (an image showing the item's icon) and an
// image "Ground/Fill" (the ring of its gauge, whose fill shows the time left). Instances live under the
// strip's child "TimeArea" (a row: a hidden timer takes no room) and are never destroyed: an ended timer is hidden and reused by the next AddItem, moved to
// the end of the strip. The scene makes a few hidden ones with the strip (MakeTimersAhead), so firing an
// item makes no object; the strip grows past them to the most timers shown at once.
//
// Every frame, for each shown timer: fill = time left ÷ length, then time left −= the scaled frame time,
// and the timer hides once its time is up. The fill is set before the subtraction, so a new timer shows
// full first and a timer never shows an empty fill.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "items/items.h"

namespace items {

class EffectTimeManeger : public engine::Behaviour {
 public:
  engine::Prefab ItemTemplate;  // scene
  engine::Ref<engine::GameObject> timearea;
  std::vector<engine::Ref<engine::GameObject>> objs;
  std::vector<engine::Ref<engine::ui::Image>> FillImage;
  std::vector<float> EffactMaxTime;
  std::vector<float> elapsedtime;

  // Shows a timer with icon s lasting t seconds (t above 0).
  void AddItem(const ItemPicture& s, float t);

  // Makes `count` timers under `area` (the strip's "TimeArea"), hidden, for AddItem to take.
  void MakeTimersAhead(engine::GameObject& area, int count);

  void Start() override;  // timearea = the child "TimeArea"
  void Update() override;

 private:
  // Takes `timer` into the strip's lists with `t` seconds as its length and its time left.
  void Keep(engine::GameObject& timer, float t);
};

}  // namespace items
