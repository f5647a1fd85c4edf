/*
 * Shows a long list through a few cells, each bound to a row number or free at -1. LayOut reads
 * the row count and sizes the content; Refresh then works out the rows in view, frees the cells of
 * the others and places and fills cells for rows that have none. Refresh runs on each scroll event
 * and late update but does nothing until the first LayOut. A change in the data needs Rebuild,
 * since a cell already bound to a row is not filled again.
 */
#include "engine/ui/recycling_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/guarded.h"
#include "engine/core/log.h"

namespace engine::ui {

void RecyclingList::SetDataSource(RecyclingListDataSource* source) {
  source_ = source;
  auto* owner = dynamic_cast<Component*>(source);
  sourceOwner_ = owner;
  // Remembers that there was an owner, so that an empty sourceOwner_ can be told apart from a
  // source that is no component and has no lifetime to watch.
  sourceOwned_ = owner != nullptr;
}

RecyclingListDataSource* RecyclingList::dataSource() const {
  if (sourceOwned_ && !sourceOwner_) return nullptr;
  return source_;
}

void RecyclingList::Awake() {
  scroll_ = gameObject().GetComponent<ScrollRect>();
  if (ScrollRect* s = scroll_.get()) listener_ = s->onValueChanged.AddListener(*this, [this](glm::vec2) { Refresh(); });
}

void RecyclingList::OnDestroy() {
  if (ScrollRect* s = scroll_.get()) s->onValueChanged.RemoveListener(listener_);
}

void RecyclingList::LateUpdate() {
  if (!laidOut_) LayOut();
  Refresh();
}

void RecyclingList::Rebuild() {
  ScrollRect* s = scroll_.get();
  RectTransform* content = s != nullptr ? s->content.get() : nullptr;
  if (content != nullptr) {
    // Walks a copy, so the loop does not depend on the child list while its objects are hidden and
    // destroyed. Every child of the content goes, including cells made ahead and objects the list
    // did not make.
    const std::vector<Transform*> children = content->transform().children();
    for (Transform* child : children) {
      child->gameObject().SetActive(false);  // gone from view now; destroyed at the end of the frame
      engine().Destroy(child->gameObject());
    }
  }
  cells_.clear();
  made_ = 0;
  LayOut();
}

void RecyclingList::MakeCellsAhead(int count) {
  // Looks the scroll view up itself when Awake has not yet stored it.
  ScrollRect* s = scroll_ ? scroll_.get() : gameObject().GetComponent<ScrollRect>();
  if (s == nullptr || s->content == nullptr || !cellTemplate) {
    Log::Error("RecyclingList on '" + gameObject().name() + "' cannot make cells ahead: no content or cell template");
    return;
  }
  for (int i = 0; i < count; ++i) MakeCell(*s).SetActive(false);
}

void RecyclingList::LayOut() {
  // Set before the checks, so a list without content logs its error once and not in every late
  // update; Refresh below also needs it.
  laidOut_ = true;
  ScrollRect* s = scroll_.get();
  RectTransform* content = s != nullptr ? s->content.get() : nullptr;
  if (content == nullptr) {
    Log::Error("RecyclingList on '" + gameObject().name() + "' has no scroll view with a content element");
    return;
  }
  RecyclingListDataSource* source = dataSource();
  rows_ = source != nullptr ? std::max(0, source->RowCount()) : 0;
  // Content anchored along the top of the viewport, as tall as every row.
  content->anchorMin = {0.0f, 1.0f};
  content->anchorMax = {1.0f, 1.0f};
  content->pivot = {0.5f, 1.0f};
  content->sizeDelta.x = 0.0f;
  // Ten rows of 200 with spacing and padding of 12 give 24 + 10 * 212 - 12 = 2132: the last row
  // has no spacing after it.
  content->sizeDelta.y = rows_ > 0 ? padding * 2.0f + static_cast<float>(rows_) * Stride() - spacing : 0.0f;
  for (Cell& c : cells_) c.row = -1;  // every cell is refilled for the rows now in view
  Refresh();
}

void RecyclingList::Place(GameObject& cell, int row) const {
  RectTransform& rt = EnsureRectTransform(cell);
  rt.anchorMin = {0.0f, 1.0f};
  rt.anchorMax = {1.0f, 1.0f};
  rt.pivot = {0.5f, 1.0f};
  rt.sizeDelta = {0.0f, rowHeight};
  // The content's top is zero and y points up, so rows go down as negatives: row 2 sits at -(12 +
  // 2 * 212) = -436.
  rt.anchoredPosition = {0.0f, -(padding + static_cast<float>(row) * Stride())};
}

// Hands out a free cell, hidden or just scrolled out, before making one. Refresh has already
// checked the scroll view and its content, so the pointer used below is valid.
GameObject* RecyclingList::TakeCell() {
  for (Cell& c : cells_) {
    if (c.row < 0 && c.object) return c.object.get();
  }
  ScrollRect* s = scroll_.get();
  if (!cellTemplate) {
    Log::Error("RecyclingList on '" + gameObject().name() + "' has no cell template");
    return nullptr;
  }
  GameObject& made = MakeCell(*s);
  ++made_;
  return &made;
}

GameObject& RecyclingList::MakeCell(ScrollRect& s) {
  GameObject& made = engine().Instantiate(cellTemplate, &s.content->gameObject());
  cells_.push_back({Ref<GameObject>(made), -1});
  return made;
}

void RecyclingList::Refresh() {
  if (!laidOut_) return;
  ScrollRect* s = scroll_.get();
  RectTransform* view = s != nullptr ? (s->viewport ? s->viewport.get() : gameObject().GetComponent<RectTransform>()) : nullptr;
  RecyclingListDataSource* source = dataSource();
  // Drops cells destroyed from elsewhere, so their rows count as missing and get a new cell.
  std::erase_if(cells_, [](const Cell& c) { return !c.object || c.object->pendingDestroy(); });
  if (view == nullptr || s->content == nullptr) return;

  // Rows whose rectangle overlaps the viewport.
  int first = 0, last = -1;
  if (rows_ > 0 && source != nullptr) {
    const float top = s->scrollOffset().y - padding;
    const float height = view->size().y;
    // With a scroll offset of 500 and a view 1000 high, top is 488 and the stride 212: first is
    // floor(2.3) = 2 and last is ceil(7.02) - 1 = 7. At the very start top is -12, hence the clamp
    // to 0.
    first = std::max(0, static_cast<int>(std::floor(top / Stride())));
    last = std::min(rows_ - 1, static_cast<int>(std::ceil((top + height) / Stride())) - 1);
    // A row whose top is below the view's bottom is not in view; one above whose bottom is, is.
    while (first <= last && (static_cast<float>(first) * Stride() + rowHeight) <= top) ++first;
  }
  // Free the cells of rows that left the view.
  for (Cell& c : cells_) {
    // Freed before any cell is taken, so a cell leaving at one end can serve a row entering at the
    // other in the same pass.
    if (c.row >= 0 && (c.row < first || c.row > last)) c.row = -1;
  }
  for (int row = first; row <= last; ++row) {
    const bool shown = std::any_of(cells_.begin(), cells_.end(), [row](const Cell& c) { return c.row == row; });
    if (shown) continue;
    GameObject* cell = TakeCell();
    if (cell == nullptr) break;
    // Finds the entry again by its object, as TakeCell may have grown the vector. The row is bound
    // before FillCell runs, so a failed fill is not retried on each Refresh while the row stays in
    // view.
    for (Cell& c : cells_)
      if (c.object.get() == cell) c.row = row;
    Place(*cell, row);
    cell->SetActive(true);
    Guarded([&] { return "Filling row " + std::to_string(row) + " of '" + gameObject().name() + "' failed"; },
            [&] { source->FillCell(*cell, row); });
  }
  // Hiding waits until the rows are served, so a reused cell is not switched off and on again.
  for (Cell& c : cells_) {
    if (c.row < 0 && c.object && c.object->activeSelf()) c.object->SetActive(false);
  }
}

GameObject* RecyclingList::CellForRow(int row) const {
  for (const Cell& c : cells_)
    if (c.row == row && c.object) return c.object.get();
  return nullptr;
}

int RecyclingList::shownCellCount() const {
  return static_cast<int>(std::count_if(cells_.begin(), cells_.end(), [](const Cell& c) { return c.row >= 0 && c.object; }));
}

void RecyclingList::ScrollToRow(int row) {
  ScrollRect* s = scroll_.get();
  if (s == nullptr || s->content == nullptr) return;
  // The padding cancels out, leaving row * Stride(): row 3 gives 636, with the padding still
  // showing above it.
  const float wanted = padding + static_cast<float>(std::clamp(row, 0, std::max(rows_ - 1, 0))) * Stride() - padding;
  RectTransform* content = s->content.get();
  // This bypasses the scroll view's change event, so Refresh is called directly below.
  content->anchoredPosition.y += wanted - s->scrollOffset().y;
  s->StopMovement();
  Refresh();
}

}  // namespace engine::ui
