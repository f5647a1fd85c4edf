#pragma once
// Layout containers: a parent that places its children, so a screen is written as rows and columns
// instead of coordinates.
//
//   GameObject& column = ui::MakeGroup(panel, "Column");
//   ui::RectOf(column).SetStretch();
//   auto& stack = column.AddComponent<ui::VerticalStack>();
//   stack.padding = ui::Padding::All(40);
//   stack.spacing = 24;
//   ui::MakeLabel(column, "Title", "RESULTS", 72);          // as tall as its text
//   ui::LayoutOf(ui::MakeGroup(column, "Body")).flexible.y = 1;  // takes the rest of the height
//   ui::Button& ok = ui::MakeButton(column, "OK", "OK");      // 420 x 150, its own size
//
// What a child asks for (LayoutElement, added by LayoutOf or on the child's first layout):
// - `preferred`: its size in canvas units per axis. A negative value means "measure me": a child that
//   is itself a layout group asks for its content's size, a Text for its text's size (a wrapping one
//   no wider than the group's inner width and wrapped there, so a label grows with its lines); any
//   other child keeps the size it had when it was first laid out.
// - `flexible`: its share of the room left over along the stack (0: none). With no flexible child the
//   leftover room goes to `alignment`. Across the stack a child fills the inner width when `crossAlign`
//   is Stretch or its flexible value on that axis is above 0; otherwise it keeps its preferred size,
//   placed by `crossAlign`.
// - `ignoreLayout`: the group leaves this child alone (a badge placed by hand).
// A plain child's size is read once, at its first layout; to resize it later set `preferred`. A label
// (or a group) asks for its content's size, whatever its sizeDelta says: to give one a box of a size
// of its own, set LayoutOf(label).preferred.
// A hidden child (activeSelf false) and a child without a RectTransform take no room.
//
// The group writes each child's RectTransform: anchors and the reference corner at its own top-left,
// the child's pivot kept (so scale tweens still scale about it), sizeDelta and anchoredPosition set.
// Anything else that moves a laid-out child is overwritten at the next layout.
//
// When: the UI pass (input-phase hit test or render phase, whichever comes first in a frame) asks each
// group to arrange its children before they are visited. The group compares a signature of everything
// the placement depends on (its own size, its settings, each child's shown flag, LayoutElement, text
// and nested group) with the last one, and places nothing when they are equal: a steady frame costs a
// few comparisons per child and no heap allocations. LayoutNow() arranges at once (a builder that
// reads the children's rectangles before the first frame). arrangeCount() counts real placements.
//
// Fitting (the content-size fitter): `fitWidth` / `fitHeight` make the group set its own sizeDelta on
// that axis to its preferred size (a list's content grows with its rows). A Text that should grow with
// its lines outside a group takes a ContentSizeFitter. One layout controller per object.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_map.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  [[nodiscard]] static constexpr Padding All(float p) { return {p, p, p, p}; }
  [[nodiscard]] static constexpr Padding Sides(float horizontal, float vertical) {
    return {horizontal, horizontal, vertical, vertical};
  }
};

// Start is left for x and top for y.
enum class Align { Start, Center, End, Stretch };

class LayoutElement : public Component {
 public:
  glm::vec2 preferred{-1.0f, -1.0f};  // canvas units; negative: measured (see above)
  glm::vec2 flexible{0.0f, 0.0f};     // share of the leftover room per axis
  bool ignoreLayout = false;
  // Kept by the layout: the size a plain child had when first laid out, which it keeps asking for.
  glm::vec2 naturalSize{0.0f};
  bool naturalKnown = false;

 private:
  friend class LayoutGroup;
  // What the child is, as of its components' version (read again when that changes).
  struct Kind {
    std::uint32_t version = 0;
    class Text* text = nullptr;
    class LayoutGroup* group = nullptr;
  };
  const Kind& KindOf();
  Kind kind_;
};

// The child's LayoutElement, added if it has none (with preferred left to be measured).
LayoutElement& LayoutOf(GameObject& child);
LayoutElement& LayoutOf(Component& child);

// The common part of everything that lays out an element in the UI pass.
class LayoutController : public Component {
 public:
  // Fitting: may change the element's sizeDelta; `currentSize` is its size as placed now. Called by
  // the UI pass before the element's rectangle is taken.
  virtual void FitSize(RectTransform& own, glm::vec2 currentSize) = 0;
  // Places the children inside `size` (the element's own, canvas units) if anything changed.
  virtual void Arrange(glm::vec2 size) = 0;

  // The UI pass brackets its walk with these: within one walk nothing a layout reads changes, so a
  // group's content signature is taken once per walk however many groups above it ask.
  static void BeginPass();
  static void EndPass();

 protected:
  // The walk under way, or 0 outside one.
  [[nodiscard]] static std::uint64_t currentPass();
};

class LayoutGroup : public LayoutController {
 public:
  Padding padding;
  float spacing = 0.0f;              // between neighbours (a grid uses cellSpacing)
  Align alignment = Align::Start;    // of the children as a block along the stack, when room is left
  Align crossAlign = Align::Stretch; // of each child across the stack
  bool fitWidth = false;             // own width = preferred width
  bool fitHeight = false;            // own height = preferred height

  // The size the content asks for, padding included, when the element is `width` wide (texts that
  // wrap are measured at the width they would get; negative: the element's current width).
  [[nodiscard]] glm::vec2 PreferredSize(float width = -1.0f);
  // Arranges the children now at the element's current size, whatever the signature says.
  void LayoutNow();
  [[nodiscard]] int arrangeCount() const { return arranged_; }

  void FitSize(RectTransform& own, glm::vec2 currentSize) override;
  void Arrange(glm::vec2 size) override;

 protected:
  struct Child {
    RectTransform* rect;
    glm::vec2 preferred;
    glm::vec2 flexible;
  };
  // The children that take part into `children_`, measured for an inner width of `innerWidth`.
  void Gather(float innerWidth);
  // Puts a child's rectangle at `topLeft` (from the element's top-left corner, y down) with `size`.
  static void Put(RectTransform& child, glm::vec2 topLeft, glm::vec2 size);
  [[nodiscard]] glm::vec2 PreferredSizeFor(float width, std::uint64_t contentSignature);
  // Everything the content's placement depends on but the element's own size.
  [[nodiscard]] std::uint64_t ContentSignature();
  virtual void Place(glm::vec2 size) = 0;
  [[nodiscard]] virtual glm::vec2 ContentSize() = 0;
  [[nodiscard]] virtual std::uint64_t SettingsSignature() const = 0;

  std::vector<Child> children_;  // kept: no allocation once grown
  float innerWidth_ = 0.0f;      // of the last Gather

 private:
  std::uint64_t lastSignature_ = 0;
  // The content signature of the walk under way (memoPass_), taken once.
  std::uint64_t memo_ = 0;
  std::uint64_t memoPass_ = 0;
  std::uint64_t preferredSignature_ = 0;
  glm::vec2 preferredCache_{0.0f};
  int arranged_ = 0;
};

// Children one after another along x (HorizontalStack) or y, top down (VerticalStack).
class StackLayout : public LayoutGroup {
 protected:
  explicit StackLayout(bool vertical) : vertical_(vertical) {}
  void Place(glm::vec2 size) override;
  [[nodiscard]] glm::vec2 ContentSize() override;
  [[nodiscard]] std::uint64_t SettingsSignature() const override;

 private:
  bool vertical_;
};

class VerticalStack : public StackLayout {
 public:
  VerticalStack() : StackLayout(true) {}
};

class HorizontalStack : public StackLayout {
 public:
  HorizontalStack() : StackLayout(false) {}
};

// Children in cells of one size, left to right, then top down. `columns` 0: as many as fit the inner
// width (at least one). The block of cells is placed by `alignment` (horizontally); children keep no
// size of their own.
class GridLayout : public LayoutGroup {
 public:
  glm::vec2 cellSize{200.0f, 200.0f};
  glm::vec2 cellSpacing{0.0f, 0.0f};
  int columns = 0;

  // Columns for this inner width.
  [[nodiscard]] int ColumnsFor(float innerWidth) const;

 protected:
  void Place(glm::vec2 size) override;
  [[nodiscard]] glm::vec2 ContentSize() override;
  [[nodiscard]] std::uint64_t SettingsSignature() const override;
};

// Sizes a Text element to its text: the height follows the lines at the element's width (fitHeight),
// the width the longest line (fitWidth, which measures without wrapping).
class ContentSizeFitter : public LayoutController {
 public:
  bool fitWidth = false;
  bool fitHeight = true;

  void FitSize(RectTransform& own, glm::vec2 currentSize) override;
  void Arrange(glm::vec2) override {}

 private:
  // The last measurement and what it was made from (a steady frame measures nothing).
  glm::vec2 preferred_{0.0f};
  std::uint32_t revision_ = 0;
  float fontSize_ = 0.0f, width_ = 0.0f;
  bool measured_ = false;
};

}  // namespace engine::ui
