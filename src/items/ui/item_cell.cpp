/*
 * Fills a reusable list cell with one row's data and passes taps on by row index. ConfigureCell
 * stores the row, its price and the store, Update keeps the buy button in step with the player's
 * coins, and the two listeners look up their screen by tag at each tap. Start wires the button
 * once: the listeners read _cellIndex when they run, so a reused cell acts for the row it shows
 * now.
 */
#include "items/ui/item_cell.h"

#include "data/data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "items/item_pictures.h"
#include "items/ui/inventry_manager.h"
#include "items/ui/shop_manager.h"

namespace items {

namespace {

// Having exactly the price is enough: 300 coins can buy at 300 but not at 301. Without a store the
// button is unusable.
void ShowBuyable(engine::ui::Button& button, const data::DataManeger* store, int price) {
  button.SetInteractable(store != nullptr && store->GetCoin() >= price);
}

}  // namespace

// BuyButton decides how the cell behaves: when it is set, the cell's own button gets no listener,
// so a tap beside the buy button does nothing here.
void Cell::Start() {
  if (engine::ui::Button* buy = BuyButton.get()) {
    buy->onClick.AddListener(*this, [this] { ButtonListenerShop(); });
  } else if (auto* own = gameObject().GetComponent<engine::ui::Button>()) {
    own->onClick.AddListener(*this, [this] { ButtonListener(); });
  }
}

void Cell::Update() {
  if (engine::ui::Button* buy = BuyButton.get()) ShowBuyable(*buy, data.get(), price);
}

void Cell::ConfigureCell(const ContactInfo& contactInfo, int cellIndex) {
  _cellIndex = cellIndex;
  _contactInfo = contactInfo;
  if (Frame) Frame->sprite = PictureSprite(_contactInfo.Frame);
  if (Item) Item->sprite = PictureSprite(_contactInfo.Item);
  if (ItemCount) ItemCount->SetText(std::to_string(_contactInfo.ItemCount));
  if (Name) Name->SetText(_contactInfo.Name);
  if (Explanatory) Explanatory->SetText(_contactInfo.Explanatory);
  if (Price) {
    Price->SetText(std::to_string(_contactInfo.Price));
    price = _contactInfo.Price;
  }
  // Must be set before the button check at the end, which reads both data and price.
  data = _contactInfo.data;
  ShowRarity(*this, _contactInfo.Rarity);
  // A cell coming into view shows its real state at once, not a frame later.
  if (engine::ui::Button* buy = BuyButton.get()) ShowBuyable(*buy, data.get(), price);
}

void Cell::ButtonListener() {
  engine::Log::Info("Index : " + std::to_string(_cellIndex) + ", Name : " + _contactInfo.Name +
                    ", Count : " + std::to_string(_contactInfo.ItemCount));
  engine::GameObject* inventory = engine::FindWithTag("InventryManeger");
  auto* screen = inventory != nullptr ? inventory->GetComponent<InventryMneger>() : nullptr;
  if (screen == nullptr) {
    engine::Log::Error("Cell: no inventory screen tagged \"InventryManeger\"");
    return;
  }
  screen->TapInventryItem(_cellIndex);
}

void Cell::ButtonListenerShop() {
  engine::GameObject* shop = engine::FindWithTag("ShopManager");
  auto* manager = shop != nullptr ? shop->GetComponent<ShopManager>() : nullptr;
  if (manager == nullptr) {
    engine::Log::Error("Cell: no shop tagged \"ShopManager\"");
    return;
  }
  manager->TapBuy(_cellIndex);
}

}  // namespace items
