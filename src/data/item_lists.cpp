/*
 * Keeps the deck and the inventory, each a list of items beside a list of counts that share
 * positions, so an entry must be added to or erased from both at once. UseItem and GetItem change
 * these lists and then save them. TItemsToItemID and IDToItemsList translate between item
 * references and positions in AllItemList, the catalogue, so stored ids hold only while the
 * catalogue keeps its order.
 */
#include <algorithm>
#include <stdexcept>

#include "data/data_manager.h"
#include "engine/core/log.h"

namespace data {
namespace {

template <class T>
std::ptrdiff_t IndexOf(const std::vector<T>& list, const T& value) {
  const auto it = std::find(list.begin(), list.end(), value);
  return it == list.end() ? -1 : it - list.begin();
}

}  // namespace

DataManeger::DeckLists DataManeger::GetDeckinGame() const {
  DeckLists lists;
  // Bound by position: the names here must follow the order of the elements of DeckLists.
  auto& [rarity, frame, icon, coolTime, count, ability, duration] = lists;
  for (const items::ItemRef& item : Deck) {
    rarity.push_back(item->GetRarity());
    frame.push_back(item->GetFrameImage());
    icon.push_back(item->GetIcon());
    coolTime.push_back(item->GetCoolTime());
    // The count comes from the item's first slot: Deck {A, B, A} with counts {3, 1, 5} gives 3, 1,
    // 3. A position past the end of the counts gives 0.
    const std::ptrdiff_t first = IndexOf(Deck, item);
    count.push_back(static_cast<std::size_t>(first) < DeckItemsCount.size() ? DeckItemsCount[first] : 0);
    ability.push_back(item->GetAbilityNo());
    duration.push_back(item->GetDuration());
  }
  return lists;
}

void DataManeger::UseItem(int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= Deck.size() || Deck.size() != DeckItemsCount.size()) {
    engine::Log::Error("UseItem: deck slot " + std::to_string(n) + " does not exist (the deck has " +
                       std::to_string(Deck.size()) + " slots)");
    return;
  }
  // A copy, not a reference: the erase below may remove this slot, and the item is still needed to
  // find it in the inventory.
  const items::ItemRef item = Deck[n];
  // Using up the last one closes the gap, so later slots move down by one and slot numbers held by
  // a caller go stale.
  if (--DeckItemsCount[n] == 0) {
    Deck.erase(Deck.begin() + n);
    DeckItemsCount.erase(DeckItemsCount.begin() + n);
  }
  const std::ptrdiff_t owned = IndexOf(Inventry, item);
  if (owned < 0 || static_cast<std::size_t>(owned) >= InventryItemsCount.size()) {
    engine::Log::Error("UseItem: the used item " + item->GetName() + " is not in the inventory");
  } else if (--InventryItemsCount[owned] == 0) {
    Inventry.erase(Inventry.begin() + owned);
    InventryItemsCount.erase(InventryItemsCount.begin() + owned);
  }
  SaveItemsData();
}

void DataManeger::GetItem(const items::ItemRef& i) {
  if (!i) {
    engine::Log::Error("GetItem: no item given");
    return;
  }
  // Only an item already in the deck is topped up there; a new one enters the inventory alone.
  if (const std::ptrdiff_t slot = IndexOf(Deck, i);
      slot >= 0 && static_cast<std::size_t>(slot) < DeckItemsCount.size())
    DeckItemsCount[slot] = SaturatingAdd(DeckItemsCount[slot], 1);
  if (const std::ptrdiff_t owned = IndexOf(Inventry, i);
      owned >= 0 && static_cast<std::size_t>(owned) < InventryItemsCount.size()) {
    InventryItemsCount[owned] = SaturatingAdd(InventryItemsCount[owned], 1);
  } else {
    Inventry.push_back(i);
    InventryItemsCount.push_back(1);
  }
  SaveItemsData();
  SaveStarsData();
}

std::vector<int> DataManeger::TItemsToItemID(const std::vector<items::ItemRef>& list) const {
  // One look-up per item, not a walk of the catalogue: an inventory of thousands saves in a blink. The
  // index is made again whenever it no longer matches the catalogue (which anyone may change).
  auto indexed = [this](const items::Items* item) -> int {
    // Gives the position, -1 for an item the index does not know, or -2 where the catalogue now
    // holds something else at the remembered position.
    const auto found = catalogueIndex_.find(item);
    if (found == catalogueIndex_.end()) return -1;
    const auto at = static_cast<std::size_t>(found->second);
    return at < AllItemList.size() && AllItemList[at].get() == item ? found->second : -2;
  };
  std::vector<int> ids;
  ids.reserve(list.size());
  bool fresh = false;  // made in this call: at most once, so a foreign item costs no second walk
  for (const items::ItemRef& item : list) {
    int id = indexed(item.get());
    if (!fresh && (id == -2 || (id == -1 && item != nullptr))) {
      fresh = true;
      catalogueIndex_.clear();
      // Walks backwards so that the lowest position is written last and wins: for {A, B, A}, A
      // ends at 0, as a search from the front would find.
      for (std::size_t i = AllItemList.size(); i-- > 0;) catalogueIndex_[AllItemList[i].get()] = static_cast<int>(i);
      id = indexed(item.get());
    }
    ids.push_back(std::max(id, -1));
  }
  return ids;
}

std::vector<items::ItemRef> DataManeger::IDToItemsList(const std::vector<int>& ids) const {
  std::vector<items::ItemRef> list;
  list.reserve(ids.size());
  for (int id : ids) {
    // One id outside the catalogue, -1 included, fails the whole list; skipping it would shift the
    // later items away from their counts.
    if (id < 0 || static_cast<std::size_t>(id) >= AllItemList.size())
      throw std::out_of_range("item id " + std::to_string(id) + " is not in the catalogue of " +
                              std::to_string(AllItemList.size()) + " items");
    list.push_back(AllItemList[id]);
  }
  return list;
}

}  // namespace data
