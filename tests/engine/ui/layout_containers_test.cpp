// Layout containers and one-call placement: where children land on two screen shapes, hidden
// children, flexible and measured sizes, grids, fitting, and that a steady frame places nothing.

#include "ui_fixture.h"

#include "engine/ui/anchors.h"
#include "engine/ui/layout.h"

namespace engine::ui {
namespace {

// Builds small element trees under the fixture's canvas, steps the engine so that the layout runs,
// and compares the resulting rectangles with sums worked out by hand. Rectangles are in canvas
// units with y pointing up from the bottom-left, so a stack that runs downwards has its first
// child at the highest y. Most settings are plain fields written before a Step, and the containers
// must pick them up in that frame. The arrange counter of a stack shows whether a frame did layout
// work or left the old placement alone.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.width, w, 0.01f);
  EXPECT_NEAR(r.height, h, 0.01f);
}

class LayoutContainerTest : public UiTest {
 protected:
  // The size goes into sizeDelta alone; where the box lands is left to the container that holds
  // it.
  GameObject& Box(GameObject& parent, const std::string& name, glm::vec2 size) {
    GameObject& o = MakeGroup(parent, name);
    RectOf(o).sizeDelta = size;
    return o;
  }
  // The two window shapes: the desktop window (canvas 1080 x 1920) and a tall phone (1080 x 2400).
  struct Shape {
    glm::ivec2 screen;
    float canvasHeight;
  };
  // The first screen is scaled by 0.5, so 540 x 960 px become 1080 x 1920 units. The second has
  // scale 1, so both canvases are 1080 wide and differ only in height.
  static constexpr Shape kShapes[] = {{{540, 960}, 1920.0f}, {{1080, 2400}, 2400.0f}};
};

TEST_F(LayoutContainerTest, AVerticalStackPlacesFixedFlexibleAndMeasuredChildrenOnBothShapes) {
  GameObject& column = MakeGroup(*canvas, "Column");
  Place(column, Anchor::Stretch);
  auto& stack = column.AddComponent<VerticalStack>();
  stack.padding = {40, 60, 100, 80};  // left, right, top, bottom
  stack.spacing = 20;
  stack.crossAlign = Align::Center;
  GameObject& header = Box(column, "Header", {300, 100});
  GameObject& body = Box(column, "Body", {10, 10});
  LayoutOf(body).flexible = {1, 1};  // fills across too, although the column centres
  Text& label = MakeLabel(column, "Label", "Hi", 50);
  label.wrap = false;
  // Text size depends on the font, so the label is measured here and the expected values are built
  // from the result instead of fixed numbers.
  const float labelHeight = label.PreferredSize().y;
  const float labelWidth = label.PreferredSize().x;

  for (const Shape& s : kShapes) {
    SCOPED_TRACE(testing::Message() << s.screen.x << "x" << s.screen.y);
    SetScreen(s.screen);
    Step();
    const float top = s.canvasHeight - 100;
    const float innerWidth = 1080 - 100;
    // What is left for the flexible body: the canvas height less 180 of top and bottom padding,
    // the header's 100, the label, and two gaps of 20. On the 1920 canvas that is 1600 less the
    // label's height.
    const float bodyHeight = s.canvasHeight - 180 - 100 - labelHeight - 40;
    ExpectRect(RectOf(header).localRect(), 40 + (innerWidth - 300) / 2, top - 100, 300, 100);
    // The body's top edge lies 120 below the padded top: 100 of header and one gap of 20.
    ExpectRect(RectOf(body).localRect(), 40, top - 120 - bodyHeight, innerWidth, bodyHeight);
    // The body takes up all the spare height, which pushes the label down to rest on the bottom
    // padding of 80.
    ExpectRect(RectOf(label).localRect(), 40 + (innerWidth - labelWidth) / 2, 80, labelWidth, labelHeight);
  }
}

TEST_F(LayoutContainerTest, AHiddenChildTakesNoRoomAndComesBackInItsPlace) {
  GameObject& row = MakeGroup(*canvas, "Row");
  Place(row, Anchor::TopLeft, {0, 0}, {1000, 200});
  auto& stack = row.AddComponent<HorizontalStack>();
  stack.spacing = 10;
  stack.crossAlign = Align::Start;
  GameObject& a = Box(row, "A", {100, 50});
  GameObject& b = Box(row, "B", {200, 50});
  GameObject& c = Box(row, "C", {300, 50});
  const float top = 1920;

  // With B hidden its gap must go too: C starts at 100 + 10 = 110, not 120.
  b.SetActive(false);
  Step();
  ExpectRect(RectOf(a).localRect(), 0, top - 50, 100, 50);
  ExpectRect(RectOf(c).localRect(), 110, top - 50, 300, 50);

  b.SetActive(true);
  // B returns between its siblings, so C moves on to 100 + 10 + 200 + 10 = 320.
  Step();
  ExpectRect(RectOf(b).localRect(), 110, top - 50, 200, 50);
  ExpectRect(RectOf(c).localRect(), 320, top - 50, 300, 50);
}

// Two boxes of 200 in a row of 1000 leave 600 over. Start puts all of it after them, Center puts
// 300 on either side, and End puts all of it before them.
TEST_F(LayoutContainerTest, LeftoverRoomGoesToTheAlignmentWhenNoChildIsFlexible) {
  struct Case {
    Align alignment;
    float firstX;
  };
  for (const Case k : {Case{Align::Start, 0}, Case{Align::Center, 300}, Case{Align::End, 600}}) {
    GameObject& row = MakeGroup(*canvas, "Row");
    Place(row, Anchor::BottomLeft, {0, 0}, {1000, 100});
    auto& stack = row.AddComponent<HorizontalStack>();
    stack.alignment = k.alignment;
    GameObject& first = Box(row, "First", {200, 100});
    Box(row, "Second", {200, 100});
    Step();
    EXPECT_NEAR(RectOf(first).localRect().x, k.firstX, 0.01f) << static_cast<int>(k.alignment);
    // The rows share one place on the canvas, so the finished one is hidden before the next is
    // made.
    row.SetActive(false);
  }
}

TEST_F(LayoutContainerTest, FlexibleChildrenShareTheRestByTheirWeights) {
  GameObject& row = MakeGroup(*canvas, "Row");
  Place(row, Anchor::BottomLeft, {0, 0}, {1000, 100});
  row.AddComponent<HorizontalStack>();
  GameObject& fixed = Box(row, "Fixed", {400, 100});
  GameObject& one = Box(row, "One", {0, 100});
  GameObject& two = Box(row, "Two", {0, 100});
  // The fixed box leaves 600, shared 1 to 2 as 200 and 400. The last box then starts at 400 + 200
  // = 600.
  LayoutOf(one).flexible.x = 1;
  LayoutOf(two).flexible.x = 2;
  Step();
  EXPECT_NEAR(RectOf(fixed).localRect().width, 400, 0.01f);
  EXPECT_NEAR(RectOf(one).localRect().width, 200, 0.01f);
  EXPECT_NEAR(RectOf(two).localRect().width, 400, 0.01f);
  EXPECT_NEAR(RectOf(two).localRect().x, 600, 0.01f);
}

TEST_F(LayoutContainerTest, AGridFillsRowsOfAsManyCellsAsFitAndSkipsHiddenChildren) {
  GameObject& deck = MakeGroup(*canvas, "Deck");
  Place(deck, Anchor::TopLeft, {0, 0}, {1000, 1000});
  auto& grid = deck.AddComponent<GridLayout>();
  grid.cellSize = {200, 250};
  grid.cellSpacing = {40, 30};
  grid.padding = Padding::All(20);  // inner 960: four cells of 200 with three gaps of 40 fit
  std::vector<GameObject*> cells;
  for (int i = 0; i < 10; ++i) cells.push_back(&Box(deck, "Slot" + std::to_string(i), {1, 1}));
  cells[1]->SetActive(false);
  Step();
  // Four columns need 4 * 200 + 3 * 40 = 920 of the 960; a fifth would need 1160.
  EXPECT_EQ(grid.ColumnsFor(960), 4);
  // Slot 0, then slot 2 where slot 1 would be; slot 5 is the fifth shown: the second row's first.
  ExpectRect(RectOf(*cells[0]).localRect(), 20, 1920 - 20 - 250, 200, 250);
  ExpectRect(RectOf(*cells[2]).localRect(), 260, 1920 - 20 - 250, 200, 250);
  // One row down is a cell height plus a gap: 250 + 30 = 280.
  ExpectRect(RectOf(*cells[5]).localRect(), 20, 1920 - 20 - 250 - 280, 200, 250);
  // Nine shown slots in four columns make three rows, the last holding one cell, so the height is
  // 850. Counting the hidden slot would also give three rows; the positions above are what show
  // that it is skipped.
  EXPECT_NEAR(grid.PreferredSize(1000).y, 20 + 3 * 250 + 2 * 30 + 20, 0.01f);
}

TEST_F(LayoutContainerTest, ASteadyFramePlacesNothingAndAChangePlacesOnce) {
  GameObject& column = MakeGroup(*canvas, "Column");
  Place(column, Anchor::Stretch);
  auto& stack = column.AddComponent<VerticalStack>();
  Box(column, "A", {100, 100});
  GameObject& b = Box(column, "B", {100, 100});
  Text& label = MakeLabel(column, "Label", "one line", 48);
  Step();
  const int afterFirst = stack.arrangeCount();
  EXPECT_EQ(afterFirst, 1);
  Step(10);
  EXPECT_EQ(stack.arrangeCount(), afterFirst);

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes pile up, as none is undone before the next. B stays hidden from the first one on,
  // yet later changes to its layout settings must still cause an arrange. Each entry has to differ
  // from the state left by those before it, or nothing would change and its count would fail.
  const Change changes[] = {
      {"a child hidden", [&] { b.SetActive(false); }},
      {"the text changed", [&] { label.SetText("two\nlines"); }},
      {"a flexible weight", [&] { LayoutOf(b).flexible.y = 1; }},
      {"the spacing", [&] { stack.spacing = 8; }},
      {"a preferred width", [&] { LayoutOf(b).preferred.x = 150; }},
      {"a preferred height", [&] { LayoutOf(b).preferred.y = 120; }},
      {"a child left to itself", [&] { LayoutOf(b).ignoreLayout = true; }},
      {"the left padding", [&] { stack.padding.left = 5; }},
      {"the bottom padding", [&] { stack.padding.bottom = 7; }},
      {"the alignment", [&] { stack.alignment = Align::End; }},
      {"the cross alignment", [&] { stack.crossAlign = Align::Center; }},
      {"the font size", [&] { label.fontSize = 40; }},
      {"the screen shape", [&] { SetScreen({1080, 2400}); }},
  };
  for (const Change& c : changes) {
    const int before = stack.arrangeCount();
    c.make();
    // Three frames, so that a layout which keeps arranging after the change would count more than
    // one.
    Step(3);
    EXPECT_EQ(stack.arrangeCount(), before + 1) << c.what;
  }
  label.SetText("two\nlines");  // the same text again: no change
  const int before = stack.arrangeCount();
  Step(3);
  EXPECT_EQ(stack.arrangeCount(), before);
}

TEST_F(LayoutContainerTest, AFittedContentGrowsWithItsRowsAndAFittedTextWithItsLines) {
  GameObject& content = MakeGroup(*canvas, "Content");
  // The height is given as 0, so whatever height is read later comes from fitHeight.
  Place(content, Anchor::StretchTop, {0, 0}, {0, 0});
  auto& stack = content.AddComponent<VerticalStack>();
  stack.fitHeight = true;
  stack.padding = Padding::All(12);
  stack.spacing = 12;
  for (int i = 0; i < 3; ++i) Box(content, "Row", {100, 200});
  Step();
  EXPECT_NEAR(RectOf(content).localRect().height, 12 + 3 * 200 + 2 * 12 + 12, 0.01f);
  // One more row adds its 200 and a gap of 12, taking the height from 648 to 860.
  Box(content, "Row", {100, 200});
  Step();
  EXPECT_NEAR(RectOf(content).localRect().height, 12 + 4 * 200 + 3 * 12 + 12, 0.01f);

  Text& note = MakeLabel(*canvas, "Note", "short", 48);
  Place(note, Anchor::Top, {0, 0}, {400, 10});
  // The fitter replaces the placed height of 10 with the height the text needs at its width of
  // 400; the width itself must stay.
  note.gameObject().AddComponent<ContentSizeFitter>();
  Step();
  const float oneLine = RectOf(note).localRect().height;
  EXPECT_NEAR(oneLine, note.PreferredSize(400).y, 0.01f);
  note.SetText("a much longer note that has to wrap onto several lines at this width");
  Step();
  // More than two and a half times the one-line height means the text has wrapped onto at least
  // three lines.
  EXPECT_GT(RectOf(note).localRect().height, 2.5f * oneLine);
  EXPECT_NEAR(RectOf(note).localRect().width, 400, 0.01f);
}

TEST_F(LayoutContainerTest, ALabelInAColumnWrapsAtTheColumnsWidthAndGrowsDown) {
  for (const Align cross : {Align::Stretch, Align::Center}) {
    SCOPED_TRACE(static_cast<int>(cross));
    GameObject& column = MakeGroup(*canvas, "Column");
    Place(column, Anchor::TopLeft, {0, 0}, {500, 1500});
    column.AddComponent<VerticalStack>().crossAlign = cross;
    Text& text = MakeLabel(column, "Text", "a sentence long enough to need three or four lines in a narrow column", 48);
    GameObject& below = Box(column, "Below", {500, 100});
    Step();
    // The expected height is measured at the column's width, since a height taken without a width
    // would miss the wrapping.
    const float height = text.PreferredSize(500).y;
    EXPECT_GT(height, 2 * text.PreferredSize().y);
    EXPECT_NEAR(RectOf(text).localRect().height, height, 0.01f);
    EXPECT_LE(RectOf(text).localRect().width, 500.01f);  // centred, it is still no wider than the column
    // The box below must start where the wrapped text ends, so the stack has to reserve the
    // wrapped height and not that of a single line.
    EXPECT_NEAR(RectOf(below).localRect().Top(), 1920 - height, 0.01f);
    column.SetActive(false);
  }
}

TEST_F(LayoutContainerTest, EveryAnchorPresetPlacesInOneCall) {
  struct Case {
    Anchor anchor;
    glm::vec2 offset, size;
    Rect expected;  // in the canvas of 1080 x 1920
  };
  // The offset moves the element from its anchor, with y up, so moving down from the top is
  // negative. Along a stretched axis the size is added to the parent's: StretchTop with -60 gives
  // 1080 - 60 = 1020 wide, centred at x = 30, and its bottom is at 1920 - 10 - 200 = 1710.
  const Case cases[] = {
      {Anchor::TopLeft, {20, -30}, {200, 100}, {20, 1790, 200, 100}},
      {Anchor::Top, {0, -40}, {1000, 320}, {40, 1560, 1000, 320}},
      {Anchor::TopRight, {-20, -30}, {200, 100}, {860, 1790, 200, 100}},
      {Anchor::Left, {10, 0}, {100, 200}, {10, 860, 100, 200}},
      {Anchor::Center, {0, 50}, {300, 300}, {390, 860, 300, 300}},
      {Anchor::Right, {-10, 0}, {100, 200}, {970, 860, 100, 200}},
      {Anchor::BottomLeft, {5, 5}, {10, 10}, {5, 5, 10, 10}},
      {Anchor::Bottom, {0, 30}, {400, 150}, {340, 30, 400, 150}},
      {Anchor::BottomRight, {-5, 5}, {10, 10}, {1065, 5, 10, 10}},
      {Anchor::StretchTop, {0, -10}, {-60, 200}, {30, 1710, 1020, 200}},
      {Anchor::StretchMiddle, {0, 0}, {0, 100}, {0, 910, 1080, 100}},
      {Anchor::StretchBottom, {0, 30}, {-60, 150}, {30, 30, 1020, 150}},
      {Anchor::StretchLeft, {20, 0}, {100, -200}, {20, 100, 100, 1720}},
      {Anchor::StretchCenter, {0, 0}, {100, 0}, {490, 0, 100, 1920}},
      {Anchor::StretchRight, {-20, 0}, {100, 0}, {960, 0, 100, 1920}},
      {Anchor::Stretch, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    // No Step comes before the check: a placed element's rectangle must be right as soon as Place
    // returns.
    RectTransform& r = Place(MakeGroup(*canvas, "Element"), c.anchor, c.offset, c.size);
    ExpectRect(r.localRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
  }
}

}  // namespace
}  // namespace engine::ui
