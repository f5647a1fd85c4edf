#pragma once
// RecyclableScroller: the data source of an item list. It sits on the same object as the engine's
// recycling list (`_listControl`) and turns a list of item definitions into rows (ContactInfo); the
// list asks it for the number of rows and to fill a cell (a Cell, item_cell.h) whenever one comes into
// view.
//
// InitData replaces the rows but does not tell the list: a list that has laid itself out keeps showing
// the old rows until 初期化 rebuilds it; one that has not yet laid itself out reads the new rows when it
// does (on its first late update).

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/recycling_list.h"
#include "items/items.h"
#include "items/ui/contact_info.h"

namespace data {
class DataManeger;
}

namespace items {

class RecyclableScroller : public engine::Behaviour, public engine::ui::RecyclingListDataSource {
 public:
  engine::Ref<engine::ui::RecyclingList> _listControl;  // the list on this object when unset
  std::vector<ContactInfo> _contactList;
  engine::Ref<data::DataManeger> gold;  // the profile store, found at creation

  // At creation: becomes the list's data source and finds the profile store.
  void Awake() override;

  // One row per definition, in order, with ItemCount 0 (the shop).
  void InitData(const std::vector<ItemRef>& _items);
  // The same with counts: a row's ItemCount is _count at the first position of its definition in
  // _items (the inventory, whose items are each there once). Counts shorter than the items are an
  // out-of-range fault: the rows stay as they were and an error line says so.
  void InitData(const std::vector<ItemRef>& _items, const std::vector<int>& _count);
  // Rebuilds the list from the rows now held.
  void 初期化();

  // ---- RecyclingListDataSource ----
  [[nodiscard]] int RowCount() override { return static_cast<int>(_contactList.size()); }
  // The cell's ConfigureCell with the row; a cell without a Cell component or a row out of range logs
  // an error and shows nothing new.
  void FillCell(engine::GameObject& cell, int row) override;

 private:
  void Fill(const std::vector<ItemRef>& _items, const std::vector<int>* _count);
};

}  // namespace items
