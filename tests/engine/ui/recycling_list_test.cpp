// The recycling list keeps only the visible rows' cells, refills them as it scrolls, and rebuilds.

#include <map>
#include <set>

#include "ui_fixture.h"

namespace engine::ui {
namespace {

// Rows "row 0" .. "row N-1"; remembers which row each cell was last filled with.
class Rows : public Behaviour, public RecyclingListDataSource {
 public:
  int count = 1000;
  int RowCount() override { return count; }
  void FillCell(GameObject& cell, int row) override {
    ++fills;
    filled[&cell] = row;
    if (Transform* label = cell.transform().Find("Label")) label->gameObject().GetComponent<Text>()->SetText("row " + std::to_string(row));
  }
  int fills = 0;
  std::map<GameObject*, int> filled;
};

Prefab CellTemplate() {
  return Prefab("Cell", [](GameObject& root) {
    Image& bg = root.AddComponent<Image>();
    bg.color = theme::kPanelRaised;
    (void)MakeLabel(root, "Label", "", 40);
  });
}

class RecyclingListTest : public UiTest {
 protected:
  RecyclingListTest() {
    list = &MakeRecyclingList(*canvas, "List", CellTemplate(), 200);
    list->spacing = 0;
    list->padding = 0;
    RectOf(*list).SetFixed({0.5f, 0.5f}, {0, 0}, {900, 1000});  // exactly five rows in view
    rows = &list->gameObject().AddComponent<Rows>();
    list->SetDataSource(rows);
    Step();
  }
  // Visible rows as the cells say, and each shown cell's row as the data source filled it.
  std::set<int> ShownRows() {
    std::set<int> out;
    for (int r = 0; r < list->rowCount(); ++r) {
      if (GameObject* cell = list->CellForRow(r)) {
        EXPECT_TRUE(cell->activeSelf());
        EXPECT_EQ(rows->filled[cell], r);
        out.insert(r);
      }
    }
    return out;
  }
  void ScrollBy(float units) {
    ScrollRect& s = *list->scrollRect();
    s.content->anchoredPosition.y += units;
    s.StopMovement();
    Step();
  }
  RecyclingList* list = nullptr;
  Rows* rows = nullptr;
};

TEST_F(RecyclingListTest, OnlyTheVisibleRowsOfAThousandGetCells) {
  EXPECT_EQ(list->rowCount(), 1000);
  EXPECT_EQ(ShownRows(), (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(list->cellsMade(), 5);
  EXPECT_EQ(list->scrollRect()->content->gameObject().transform().childCount(), 5);
}

TEST_F(RecyclingListTest, ScrollingRefillsTheSameCellsForTheRowsComingIntoView) {
  std::set<GameObject*> cells;
  for (int r = 0; r < 5; ++r) cells.insert(list->CellForRow(r));
  ScrollBy(100);  // half a row: rows 0..5 partly visible
  EXPECT_EQ(ShownRows(), (std::set<int>{0, 1, 2, 3, 4, 5}));
  ScrollBy(100);
  EXPECT_EQ(ShownRows(), (std::set<int>{1, 2, 3, 4, 5}));
  for (int step = 0; step < 600; ++step) {
    ScrollBy(250.0f * 1.7f);  // fast: several rows each frame
    if (list->scrollRect()->scrollOffset().y > 199000.0f - 1000.0f) break;
  }
  const std::set<int> shown = ShownRows();
  ASSERT_FALSE(shown.empty());
  EXPECT_GT(*shown.begin(), 900);
  EXPECT_LE(list->cellsMade(), 6);  // never more cells than rows that fit at once
  EXPECT_GT(rows->fills, 990);      // every row was filled on its way through
  for (int r : shown) EXPECT_EQ(rows->filled[list->CellForRow(r)], r);
}

TEST_F(RecyclingListTest, RebuildDestroysEveryCellAndReadsTheRowsAgain) {
  std::vector<Ref<GameObject>> old;
  for (int r = 0; r < 5; ++r) old.emplace_back(list->CellForRow(r));
  rows->count = 3;
  list->Rebuild();
  EXPECT_EQ(list->rowCount(), 3);
  EXPECT_EQ(ShownRows(), (std::set<int>{0, 1, 2}));
  Step();
  for (const Ref<GameObject>& cell : old) EXPECT_FALSE(cell) << "an old cell survived the rebuild";
  EXPECT_EQ(list->scrollRect()->content->gameObject().transform().childCount(), 3);
}

TEST_F(RecyclingListTest, AListWithoutRowsHasNoCells) {
  rows->count = 0;
  list->Rebuild();
  Step();
  EXPECT_EQ(list->shownCellCount(), 0);
  EXPECT_EQ(list->cellsMade(), 0);
}

TEST_F(RecyclingListTest, AFlickKeepsScrollingAfterReleaseAndSpringsBackAtTheEnd) {
  const glm::vec2 centre = Centre(RectOf(*list).worldRect());
  DragPointer(centre, centre + glm::vec2(0, 200), 4);
  const float atRelease = list->scrollRect()->scrollOffset().y;
  Step(30);
  EXPECT_GT(list->scrollRect()->scrollOffset().y, atRelease + 50.0f);  // momentum
  // Pulled down past the top, it returns to the top.
  ScrollRect& s = *list->scrollRect();
  s.content->anchoredPosition.y = -300;
  s.StopMovement();
  Step(120);
  EXPECT_NEAR(s.scrollOffset().y, 0.0f, 0.5f);
}

}  // namespace
}  // namespace engine::ui
