/*
 * Fills the list once at Start and sells from the same AllItemList. A row number and a TapBuy
 * index therefore mean the same entry as long as that list keeps its order. TapBuy makes all its
 * checks first, so a refused purchase leaves both coins and items unchanged.
 */
#include "items/ui/shop_manager.h"

#include <string>

#include "data/data_manager.h"
#include "data/find_profile_store.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace items {

void ShopManager::Start() {
  scroller = gameObject().GetComponent<RecyclableScroller>();
  dataManeger = data::FindProfileStore("ShopManager", "the shop stays empty");
  if (!dataManeger) return;
  if (!scroller) {
    engine::Log::Error("ShopManager: no RecyclableScroller beside it; the shop stays empty");
    return;
  }
  scroller->InitData(dataManeger->AllItemList);
}

void ShopManager::TapBuy(int index) {
  data::DataManeger* store = dataManeger.get();
  if (store == nullptr) {
    engine::Log::Error("ShopManager: no profile store to buy with");
    return;
  }
  if (index < 0 || static_cast<std::size_t>(index) >= store->AllItemList.size()) {
    engine::Log::Error("ShopManager: there is no item " + std::to_string(index) + " in the catalogue of " +
                       std::to_string(store->AllItemList.size()));
    return;
  }
  const ItemRef item = store->AllItemList[static_cast<std::size_t>(index)];
  // Having exactly the price is enough: 100 coins against a price of 100 pass and leave 0.
  if (store->GetCoin() < item->GetPrice()) {
    engine::Log::Info("ShopManager: " + std::to_string(store->GetCoin()) + " coins do not pay for " + item->GetName() +
                      " at " + std::to_string(item->GetPrice()) + "; nothing bought");
    return;
  }
  store->AddCoin(-item->GetPrice());
  store->GetItem(item);
}

}  // namespace items
