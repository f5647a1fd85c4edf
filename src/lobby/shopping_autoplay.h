#pragma once
// ShoppingAutoplay: the autoplay bot's hand on the shop and the item screen (--autoplay), one round
// per lobby visit, started by the lobby's bot once the lobby is ready and finished before it presses Go:
//
//   1. open the shop and buy, with its row's buy button (scrolled into view with the mouse wheel), the
//      dearest item not yet owned that costs at most half the coins, else the cheapest item the coins
//      cover; close it;
//   2. open the item screen; with 15 gems or more and a locked slot left, press the buy-a-slot button
//      that is shown (first, so that the new item gets a slot of its own);
//   3. tap the bought item's inventory row and press EQUIP when it is shown (a full deck swaps its
//      last entry);
//   4. close the item screen.
//
// Every press is a tap (and every scroll a wheel turn) through the engine's input, so a recorded
// session replays without the hand. Each step says on stdout what it did ("lobby: bought ...", "lobby: equipped ...", "lobby: deck slot
// N unlocked"), so a headless run shows the meta-game being played.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"

namespace items {
class InventryMneger;
class ShopManager;
}  // namespace items

namespace lobby {

class ShoppingAutoplay : public engine::Behaviour {
 public:
  engine::Ref<items::ShopManager> shop;
  engine::Ref<items::InventryMneger> inventry;
  engine::Ref<engine::ui::Button> openShop;    // the lobby's shop button
  engine::Ref<engine::ui::Button> closeShop;   // the shop panel's close control
  engine::Ref<engine::ui::Button> openItems;   // the lobby's items button
  engine::Ref<engine::ui::Button> closeItems;  // the item screen's close control
  engine::Ref<engine::ui::Button> equip;       // the item window's equip button
  engine::Ref<engine::ui::Button> closeWindow; // the item window's close control

  // Starts the round (once; later calls do nothing).
  void Begin();
  [[nodiscard]] bool done() const { return done_; }

 private:
  engine::Routine Round();
  // Taps row `index` of the list (its buy button, or the row itself), scrolling it into view first.
  engine::Routine TapRow(engine::GameObject* list, int index, bool buyButton);
  bool started_ = false;
  bool done_ = false;
};

}  // namespace lobby
