#include "lobby/shopping_autoplay.h"

#include <cstdio>
#include <string>

#include "data/data_manager.h"
#include "engine/core/log.h"
#include "items/ui/inventry_manager.h"
#include "items/ui/shop_manager.h"

namespace lobby {

namespace {

constexpr float kBetweenSteps = 0.6f;  // long enough for a window's tween to settle

void Say(const std::string& line) {
  std::printf("lobby: %s\n", line.c_str());
  std::fflush(stdout);
}

void PressIfShown(const engine::Ref<engine::ui::Button>& button) {
  if (engine::ui::Button* b = button.get(); b != nullptr && b->gameObject().activeInHierarchy()) b->Press();
}

bool Owned(const data::DataManeger& store, const items::ItemRef& item) {
  for (const items::ItemRef& owned : store.Inventry)
    if (owned == item) return true;
  return false;
}

// The catalogue id to buy: the dearest item not owned yet that costs at most half the coins (so a few
// visits see a few different items, and some coins stay), else the cheapest the coins cover; -1 when
// they cover none.
int Choose(const data::DataManeger& store) {
  int dearestNew = -1, cheapest = -1;
  const auto price = [&](int id) { return store.AllItemList[static_cast<std::size_t>(id)]->GetPrice(); };
  for (std::size_t i = 0; i < store.AllItemList.size(); ++i) {
    const items::ItemRef& item = store.AllItemList[i];
    const int id = static_cast<int>(i);
    if (!item || item->GetPrice() > store.GetCoin()) continue;
    if (cheapest < 0 || item->GetPrice() < price(cheapest)) cheapest = id;
    if (!Owned(store, item) && 2 * item->GetPrice() <= store.GetCoin() &&
        (dearestNew < 0 || item->GetPrice() > price(dearestNew)))
      dearestNew = id;
  }
  return dearestNew >= 0 ? dearestNew : cheapest;
}

}  // namespace

void ShoppingAutoplay::Begin() {
  if (started_) return;
  started_ = true;
  StartCoroutine(Round());
}

engine::Routine ShoppingAutoplay::Round() {
  PressIfShown(openShop);
  co_await engine::WaitForSeconds(kBetweenSteps);
  items::ShopManager* s = shop.get();
  data::DataManeger* store = s != nullptr ? s->dataManeger.get() : nullptr;
  items::ItemRef bought;
  if (store == nullptr) {
    engine::Log::Error("ShoppingAutoplay: no shop with a profile store; nothing bought");
  } else if (const int id = Choose(*store); id >= 0) {
    bought = store->AllItemList[static_cast<std::size_t>(id)];
    s->TapBuy(id);
    Say("bought " + bought->GetName() + " for " + std::to_string(bought->GetPrice()) + " coins");
  }
  PressIfShown(closeShop);
  co_await engine::WaitForSeconds(kBetweenSteps);

  PressIfShown(openItems);
  co_await engine::WaitForSeconds(kBetweenSteps);
  items::InventryMneger* screen = inventry.get();
  if (screen != nullptr && store != nullptr && store->GetGem() >= screen->addslotCost &&
      store->DeckSize < items::InventryMneger::kDeckSlots) {
    for (const auto& add : {screen->AddSlotButton1, screen->AddSlotButton2}) {
      if (!add || !add->activeInHierarchy()) continue;
      if (auto* button = add->GetComponent<engine::ui::Button>()) button->Press();
      Say("deck slot " + std::to_string(store->DeckSize) + " unlocked for " + std::to_string(screen->addslotCost) + " gems");
      break;
    }
    co_await engine::WaitForSeconds(kBetweenSteps);
  }
  if (screen != nullptr && store != nullptr && bought) {
    for (std::size_t row = 0; row < store->Inventry.size(); ++row) {
      if (store->Inventry[row] != bought) continue;
      screen->TapInventryItem(static_cast<int>(row));
      co_await engine::WaitForSeconds(kBetweenSteps);
      if (equip && equip->gameObject().activeInHierarchy()) {
        equip->Press();
        Say("equipped " + bought->GetName());
      } else {
        screen->CloseItemWin();  // already in the deck: the purchase raised its count there
      }
      co_await engine::WaitForSeconds(kBetweenSteps);
      break;
    }
  }
  PressIfShown(closeItems);
  co_await engine::WaitForSeconds(kBetweenSteps);
  done_ = true;
}

}  // namespace lobby
