#pragma once
// ShopManager: the shop's list and its purchases. Tag "ShopManager" (the shop cells find it by it); it
// sits on the shop list's object beside the list's data source `scroller`.
//
// When the lobby starts the list is filled with the whole catalogue in id order (no counts), so a row's
// index is the item's id. TapBuy(index) pays the item's price in coins and adds one unit of it
// (GetItem: to the inventory, and to the deck's count when it is equipped), which saves the items and
// the currency records. There is no message.
//
// A buy button is usable only while the coins cover the price (item_cell.h); that state is a frame
// old, so two taps in one frame could both pass it. TapBuy checks the coins itself and does nothing
// (but log a line) when they fall short: the coins never go below zero.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "items/ui/recyclable_scroller.h"

namespace data {
class DataManeger;
}

namespace items {

class ShopManager : public engine::Behaviour {
 public:
  engine::Ref<RecyclableScroller> scroller;
  engine::Ref<data::DataManeger> dataManeger;

  void Start() override;  // set-up: the catalogue into the list
  // Buys the catalogue item `index`; an index outside the catalogue logs an error and buys nothing.
  void TapBuy(int index);
};

}  // namespace items
