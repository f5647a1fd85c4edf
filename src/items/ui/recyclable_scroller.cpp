/*
 * Turns item definitions into rows and hands them to cells on request. Awake registers this object
 * as the list's source and looks up the profile store, and both InitData forms go through Fill,
 * which replaces _contactList as a whole or not at all. FillCell reads that vector by index, so a
 * cell gets its row from the latest Fill that succeeded.
 */
#include "items/ui/recyclable_scroller.h"

#include <algorithm>
#include <string>

#include "data/data_manager.h"
#include "data/find_profile_store.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "items/ui/item_cell.h"

namespace items {

void RecyclableScroller::Awake() {
  if (!_listControl) _listControl = gameObject().GetComponent<engine::ui::RecyclingList>();
  if (engine::ui::RecyclingList* list = _listControl.get()) {
    list->SetDataSource(this);
  } else {
    engine::Log::Error("RecyclableScroller on '" + gameObject().name() + "' has no recycling list to feed");
  }
  // Fill copies this reference into each row, so rows built before Awake carry whatever it held
  // then.
  gold = data::FindProfileStore("RecyclableScroller", "its rows know no coins");
}

void RecyclableScroller::InitData(const std::vector<ItemRef>& _items) { Fill(_items, nullptr); }

void RecyclableScroller::InitData(const std::vector<ItemRef>& _items, const std::vector<int>& _count) {
  Fill(_items, &_count);
}

void RecyclableScroller::Fill(const std::vector<ItemRef>& _items, const std::vector<int>* _count) {
  // Built aside and moved in at the end, so an early return leaves the old rows untouched.
  std::vector<ContactInfo> rows;
  rows.reserve(_items.size());
  for (const ItemRef& item : _items) {
    if (!item) {
      engine::Log::Error("RecyclableScroller: an empty entry in the item list; the rows stay as they were");
      return;
    }
    std::int32_t count = 0;
    if (_count != nullptr) {
      // The count is taken from the item's first position, so duplicates share one: items A, B, A
      // with counts 5, 2, 9 give rows with 5, 2, 5.
      const auto first = static_cast<std::size_t>(std::find(_items.begin(), _items.end(), item) - _items.begin());
      if (first >= _count->size()) {
        engine::Log::Error("RecyclableScroller: no count for item " + std::to_string(first) + " of " +
                           std::to_string(_items.size()) + "; the rows stay as they were");
        return;
      }
      count = (*_count)[first];
    }
    rows.push_back({item->GetFrameImage(), item->GetIcon(), count, item->GetRarity(), item->GetName(),
                    item->GetExplanatoryText(), item->GetPrice(), gold});
  }
  _contactList = std::move(rows);
}

void RecyclableScroller::初期化() {
  if (engine::ui::RecyclingList* list = _listControl.get()) {
    list->Rebuild();
  } else {
    engine::Log::Error("RecyclableScroller on '" + gameObject().name() + "' has no recycling list to rebuild");
  }
}

void RecyclableScroller::FillCell(engine::GameObject& cell, int row) {
  auto* view = cell.GetComponent<Cell>();
  if (view == nullptr) {
    engine::Log::Error("RecyclableScroller: the cell '" + cell.name() + "' has no Cell");
    return;
  }
  // The list can still ask by an older, longer layout until it is rebuilt. The sign is tested
  // before the cast, which would turn a negative row into a huge index.
  if (row < 0 || static_cast<std::size_t>(row) >= _contactList.size()) {
    engine::Log::Error("RecyclableScroller: row " + std::to_string(row) + " of " +
                       std::to_string(_contactList.size()) + " does not exist");
    return;
  }
  view->ConfigureCell(_contactList[static_cast<std::size_t>(row)], row);
}

}  // namespace items
