#pragma once
// RecyclingList: a vertical scrolling list of any number of rows that keeps only the visible rows'
// cells alive, and refills them as they scroll out and back in at the other end.
//
//   class Rows : public engine::Behaviour, public ui::RecyclingListDataSource {
//     int RowCount() override { return static_cast<int>(items.size()); }
//     void FillCell(GameObject& cell, int row) override { ... show items[row] on the cell ... }
//   };
//   ui::RecyclingList& list = ui::MakeRecyclingList(panel, "Inventory", cellTemplate, 220);
//   list.SetDataSource(&rows);
//   ... later, after the rows changed:  list.Rebuild();
//
// Cells are made from `cellTemplate` under the scroll view's content, one row tall and as wide as the
// list. The list lays itself out on its first late update (so data set up in Start is seen); Rebuild
// destroys every cell under the content and lays the list out again from the data source at once.
// FillCell is called whenever a cell comes into view for a row, including a reused cell: it must set
// everything the cell shows. Cells that are not needed for the moment are hidden and kept for reuse.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/ui/scroll_rect.h"

namespace engine::ui {

class RecyclingListDataSource {
 public:
  virtual ~RecyclingListDataSource() = default;
  [[nodiscard]] virtual int RowCount() = 0;
  virtual void FillCell(GameObject& cell, int row) = 0;
};

class RecyclingList : public Behaviour {
 public:
  Prefab cellTemplate;
  float rowHeight = 200.0f;  // canvas units
  float spacing = 12.0f;     // between rows
  float padding = 12.0f;     // above the first and below the last row

  // Not owned. A data source that is a component of a scene object is dropped once it is destroyed.
  void SetDataSource(RecyclingListDataSource* source);
  [[nodiscard]] RecyclingListDataSource* dataSource() const;

  // Destroys every cell under the content and lays the list out again from the data source.
  void Rebuild();
  // Makes `count` cells now, hidden and kept for the rows to come: a list built at a scene's load
  // shows its first rows later without making them in that frame. Call before its first showing.
  void MakeCellsAhead(int count);

  [[nodiscard]] ScrollRect* scrollRect() const { return scroll_.get(); }
  [[nodiscard]] int rowCount() const { return rows_; }
  // The cell showing this row, or null when the row is not in view.
  [[nodiscard]] GameObject* CellForRow(int row) const;
  [[nodiscard]] int shownCellCount() const;
  [[nodiscard]] int cellsMade() const { return made_; }  // for rows since the last Rebuild (not those made ahead)
  // Scrolls so that this row is at the top (clamped to the content).
  void ScrollToRow(int row);

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // Brings the cells in line with the scroll position (runs whenever the content moves).
  void Refresh();

 private:
  struct Cell {
    Ref<GameObject> object;
    int row = -1;
  };
  void LayOut();
  [[nodiscard]] float Stride() const { return rowHeight + spacing; }
  void Place(GameObject& cell, int row) const;
  GameObject* TakeCell();
  // A new cell from the template under the content of `s`, kept free for a row.
  GameObject& MakeCell(ScrollRect& s);

  Ref<ScrollRect> scroll_;
  RecyclingListDataSource* source_ = nullptr;
  Ref<Component> sourceOwner_;
  bool sourceOwned_ = false;
  std::vector<Cell> cells_;
  int rows_ = 0;
  int made_ = 0;
  bool laidOut_ = false;
  int listener_ = 0;
};

}  // namespace engine::ui
