#pragma once
// Cell: one cell of an item list, made by the recycling list from a template and reused for other rows
// as the list scrolls. The inventory and the shop use templates with different parts; every part but
// the rarity objects is optional.
//
//   inventory cell: Frame, Item, ItemCount, stars; a tap on the cell's own button opens the item window
//                   (ButtonListener → the "InventryManeger" object's TapInventryItem).
//   shop cell:      Frame, Item, Name, Explanatory, Price, stars, BuyButton; the buy button calls
//                   ButtonListenerShop (→ the "ShopManager" object's TapBuy) and is usable exactly while
//                   the player's coins are at least the row's price, checked every frame.
//
// ConfigureCell overwrites everything the cell shows, except `price` on a cell without a price text.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "items/ui/contact_info.h"
#include "items/ui/rarity_objects.h"

namespace data {
class DataManeger;
}

namespace items {

class Cell : public engine::Behaviour, public RarityObjects {
 public:
  static constexpr int kNoPrice = 99999;

  // ---- parts (template) ----
  engine::Ref<engine::ui::Image> Frame;
  engine::Ref<engine::ui::Image> Item;
  engine::Ref<engine::ui::Text> ItemCount;
  engine::Ref<engine::ui::Text> Name;
  engine::Ref<engine::ui::Text> Explanatory;
  engine::Ref<engine::ui::Text> Price;
  engine::Ref<engine::ui::Button> BuyButton;  // shop cells only

  // ---- the row shown ----
  int price = kNoPrice;
  ContactInfo _contactInfo;
  int _cellIndex = 0;
  engine::Ref<data::DataManeger> data;

  void Start() override;   // the wiring of the buttons
  void Update() override;  // the buy button's usable state

  void ConfigureCell(const ContactInfo& contactInfo, int cellIndex);
  void ButtonListener();
  void ButtonListenerShop();
};

}  // namespace items
