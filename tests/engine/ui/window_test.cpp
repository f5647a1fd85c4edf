// Windows opened and closed with tweens given as data, the shared dimmer, and scrolling with the
// mouse wheel and a mouse drag.

#include "ui_fixture.h"

#include "engine/ui/anchors.h"
#include "engine/ui/layout.h"
#include "engine/ui/window.h"

namespace engine::ui {
namespace {

// Checks how windows and scroll views behave over simulated frames, with no real clock or device.
// The window tests open and close a panel through tweens, stepping in 0.02 s frames to just before
// or just past a tween's duration and then reading activity, scale or position. The scroll tests
// feed wheel turns and drags through the scripted pointer and read the scroll offset or which rows
// have cells. Input and tweens take effect only when frames run, so a step comes between an action
// and the check of its animated result.
const WindowTween kOpen{WindowMotion::Scale, 1.0f, 0.3f, Ease::InOutBack};
const WindowTween kOpenSmall{WindowMotion::Scale, 0.7f, 0.3f, Ease::InOutBack};
// Ends at 0.2, the scale the fixture gives the hidden window, so a reopened window grows from the
// same size as one opened for the first time.
const WindowTween kClose{WindowMotion::Scale, 0.2f, 0.2f, Ease::InOutQuint};

class WindowTest : public UiTest {
 protected:
  WindowTest()
      : dimmer(MakeDimmer(*canvas, "Dimed").gameObject()),
        settings(MakeWindow(*canvas, "SettingPanel", "SETTINGS", {900, 1000})) {
    settings.object.transform().SetLocalScale({0.2f, 0.2f, 0.0f});
  }
  float ScaleX() const { return settings.object.transform().localScale().x; }

  // Members are initialised in declaration order, so the dimmer is made before the window. The
  // touch test needs the window to lie over the dimmer; keep this order.
  GameObject& dimmer;
  Window settings;
};

TEST_F(WindowTest, MakeWindowBuildsAHiddenPanelWithTitleCloseAndContent) {
  EXPECT_FALSE(settings.object.activeSelf());
  EXPECT_EQ(settings.title.text(), "SETTINGS");
  EXPECT_EQ(settings.object.transform().Find("Close"), &settings.closeButton.transform());
  settings.object.SetActive(true);
  settings.object.transform().SetLocalScale({1, 1, 1});
  Step();
  const Rect window = RectOf(settings.object).localRect();
  const Rect content = RectOf(settings.content).localRect();
  const Rect close = RectOf(settings.closeButton).localRect();
  // Two opposite corners inside the window put the whole content rectangle inside it.
  EXPECT_TRUE(window.Contains({content.x, content.y}) && window.Contains({content.Right(), content.Top()}));
  EXPECT_LT(content.Top(), RectOf(settings.title).localRect().y + 0.01f);  // the content starts under the title
  EXPECT_NEAR(close.Right(), window.Right() - 24, 0.01f);
}

TEST_F(WindowTest, OpeningShowsTheDimmerAndScalesToTheTweensValue) {
  struct Case {
    WindowTween tween;
    float scale;
  };
  // Closing at the end of each pass brings the scale back to 0.2, so the second case also starts
  // from a closed window.
  for (const Case& c : {Case{kOpen, 1.0f}, Case{kOpenSmall, 0.7f}}) {
    OpenWindow(settings.object, c.tween, &dimmer);
    EXPECT_TRUE(settings.object.activeSelf());
    EXPECT_TRUE(dimmer.activeSelf());
    Step(10, 0.02f);  // 0.2 s: under way
    // InOutBack swings past its target before settling, so the scale may be above or below the
    // final value here; only inequality is checked.
    EXPECT_NE(ScaleX(), c.scale);
    // Six more frames make 0.32 s, just past the 0.3 s tween.
    Step(6, 0.02f);
    EXPECT_FLOAT_EQ(ScaleX(), c.scale);
    EXPECT_FLOAT_EQ(settings.object.transform().localScale().z, 0.0f);
    CloseWindow(settings.object, kClose, &dimmer);
    Step(15, 0.02f);
  }
}

TEST_F(WindowTest, AClosingWindowCountsAsShownUntilItsTweenCompletes) {
  OpenWindow(settings.object, kOpen, &dimmer);
  Step(20, 0.02f);
  CloseWindow(settings.object, kClose, &dimmer);
  EXPECT_FALSE(dimmer.activeSelf());  // at once
  Step(5, 0.02f);                     // 0.1 s of 0.2
  EXPECT_TRUE(IsWindowShown(settings.object));
  Step(6, 0.02f);
  EXPECT_FALSE(IsWindowShown(settings.object));
  EXPECT_FLOAT_EQ(ScaleX(), 0.2f);  // stays at its closing value while hidden
}

TEST_F(WindowTest, OpeningAWindowThatIsBeingClosedKeepsItOpen) {
  OpenWindow(settings.object, kOpen, &dimmer);
  Step(20, 0.02f);
  CloseWindow(settings.object, kClose, &dimmer);
  // Only 0.06 s of the 0.2 s closing tween has run, so the window is still active when it is
  // opened again.
  Step(3, 0.02f);
  OpenWindow(settings.object, kOpen, &dimmer);
  // 0.6 s outlasts both tweens: if the interrupted close still ran to its end, it would hide the
  // window within this time and fail the checks below.
  Step(30, 0.02f);
  EXPECT_TRUE(IsWindowShown(settings.object));
  EXPECT_TRUE(dimmer.activeSelf());
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
}

TEST_F(WindowTest, ClosingAWindowThatIsNotShownOnlyHidesTheDimmer) {
  dimmer.SetActive(true);  // shown for another window, say
  CloseWindow(settings.object, kClose, &dimmer);
  EXPECT_FALSE(dimmer.activeSelf());
  EXPECT_FALSE(IsWindowShown(settings.object));
  Step(15, 0.02f);
  EXPECT_FALSE(IsWindowShown(settings.object));
  EXPECT_FLOAT_EQ(ScaleX(), 0.2f);  // no tween ran on it
}

TEST_F(WindowTest, TheSlideInDropsFromAboveAndLeavesTheDimmerAlone) {
  Window shop = MakeWindow(*canvas, "ShopPanel", "SHOP", {1000, 1600});
  RectOf(shop.object).anchoredPosition.y = 1000;
  // No dimmer is passed, so the hidden one must stay hidden.
  OpenWindow(shop.object, {WindowMotion::SlideY, 0.0f, 0.4f, Ease::OutBounce});
  EXPECT_FALSE(dimmer.activeSelf());
  Step(25, 0.02f);
  EXPECT_FLOAT_EQ(RectOf(shop.object).anchoredPosition.y, 0.0f);
  CloseWindow(shop.object, {WindowMotion::SlideY, 1000.0f, 0.3f, Ease::InOutQuint});
  // 0.2 s of the 0.3 s slide: the window still counts as shown. The next ten frames take it past
  // the end.
  Step(10, 0.02f);
  EXPECT_TRUE(IsWindowShown(shop.object));
  Step(10, 0.02f);
  EXPECT_FALSE(IsWindowShown(shop.object));
  EXPECT_FLOAT_EQ(RectOf(shop.object).anchoredPosition.y, 1000.0f);
}

TEST_F(WindowTest, TheShownDimmerKeepsTouchesFromTheControlsBehindIt) {
  // Behind: made before the dimmer would be, so drawn under it.
  GameObject& back = MakeCanvas(engine, "Behind", -1);
  Button& go = MakeButton(back, "GoButton", "GO");
  Place(go, Anchor::Bottom, {0, 100}, {420, 150});
  int clicks = 0;
  go.onClick.AddListener([&] { ++clicks; });
  Step();
  const glm::vec2 at = Centre(RectOf(go).worldRect());

  OpenWindow(settings.object, kOpen, &dimmer);
  Step(20, 0.02f);
  Tap(at);
  EXPECT_EQ(clicks, 0);
  int closes = 0;
  settings.closeButton.onClick.AddListener([&] { ++closes; });
  // The button's rectangle is read after the 0.4 s of opening, when the window has its full scale;
  // read earlier, it would give a point that moves as the window grows.
  Tap(Centre(RectOf(settings.closeButton).worldRect()));
  EXPECT_EQ(closes, 1);  // the window itself, over the dimmer, takes touches

  CloseWindow(settings.object, kClose, &dimmer);
  Step(15, 0.02f);
  // The same point now reaches the button, which shows that the dimmer, not a wrong position,
  // stopped the first tap.
  Tap(at);
  EXPECT_EQ(clicks, 1);
}

class WheelTest : public UiTest {
 protected:
  WheelTest() {
    scroll = &MakeScrollView(*canvas, "List");
    Place(*scroll, Anchor::Center, {0, 0}, {900, 1000});
    GameObject& content = scroll->content->gameObject();
    // The stack sizes the content to its rows: 20 rows of 150 make 3000 units in a view of 1000,
    // so the offset ranges from 0 to 2000.
    auto& stack = content.AddComponent<VerticalStack>();
    stack.fitHeight = true;
    for (int i = 0; i < 20; ++i) {
      Button& row = MakeButton(content, "Row", "row " + std::to_string(i));
      RectOf(row).sizeDelta = {900, 150};
    }
    Step();
    centre = Centre(RectOf(*scroll).worldRect());
    // The wheel acts on the view under the pointer, so the pointer rests at the centre before any
    // notch is turned.
    pointer().MovePointer(centre);
    Step();
  }
  void Wheel(float notches) {
    pointer().TurnWheel({0, notches});
    Step();
  }
  ScrollRect* scroll = nullptr;
  glm::vec2 centre{0.0f};
};

TEST_F(WheelTest, EachNotchMovesTheContentAStepClampedToTheContent) {
  Wheel(-1);  // towards the user: further down the list
  EXPECT_NEAR(scroll->scrollOffset().y, scroll->wheelStep, 0.01f);
  Wheel(-2);
  EXPECT_NEAR(scroll->scrollOffset().y, 3 * scroll->wheelStep, 0.01f);
  for (int i = 0; i < 30; ++i) Wheel(-1);
  EXPECT_NEAR(scroll->scrollOffset().y, 20 * 150 - 1000, 0.01f);  // the end, not beyond
  Step(30);
  EXPECT_NEAR(scroll->scrollOffset().y, 20 * 150 - 1000, 0.01f);  // and no spring back
  for (int i = 0; i < 30; ++i) Wheel(1);
  EXPECT_NEAR(scroll->scrollOffset().y, 0, 0.01f);
}

TEST_F(WheelTest, TheWheelOutsideTheViewScrollsNothing) {
  // The canvas has two units to a pixel, so the centred view covers x from 45 to 495 and y from
  // 230 to 730 pixels; this point lies outside it.
  pointer().MovePointer({5, 5});
  Wheel(-3);
  EXPECT_NEAR(scroll->scrollOffset().y, 0, 0.01f);
}

TEST_F(WheelTest, AMouseDragScrollsAndTheRowUnderItIsNotClicked) {
  int clicks = 0;
  auto& first = *scroll->content->transform().children()[0]->gameObject().GetComponent<Button>();
  first.onClick.AddListener([&] { ++clicks; });
  const glm::vec2 from = Centre(RectOf(first).worldRect());
  DragPointer(from, from + glm::vec2(0, 200));  // 200 pixels: 400 canvas units at this size
  scroll->StopMovement();
  Step();
  // The content follows the pointer from where the drag began, past the drag threshold.
  EXPECT_GT(scroll->scrollOffset().y, 350);
  EXPECT_LE(scroll->scrollOffset().y, 400.01f);
  // The row travels with the pointer, so the release lands on the row that was pressed; only the
  // drag keeps it from being a click.
  EXPECT_EQ(clicks, 0);
}

TEST_F(WheelTest, TheRecyclingListFollowsTheWheel) {
  Prefab cell("Cell", [](GameObject& root) { root.AddComponent<Image>(); });
  RecyclingList& list = MakeRecyclingList(*canvas, "Rows", cell, 200);
  list.spacing = list.padding = 0;
  Place(list, Anchor::Center, {0, 0}, {900, 1000});
  struct Source : public RecyclingListDataSource {
    int RowCount() override { return 100; }
    void FillCell(GameObject&, int) override {}
  } source;
  list.SetDataSource(&source);
  // The fixture's scroll view fills the same rectangle and would compete for the wheel, so it is
  // switched off.
  scroll->gameObject().SetActive(false);
  Step();
  ASSERT_NE(list.CellForRow(0), nullptr);
  for (int i = 0; i < 10; ++i) Wheel(-1);  // 1800 units: rows 9 and on in view
  // Row 0 covers 0 to 200 units and the view now shows 1800 to 2800, so its cell is gone, while
  // row 10, from 2000 to 2200, has one.
  EXPECT_EQ(list.CellForRow(0), nullptr);
  EXPECT_NE(list.CellForRow(10), nullptr);
  // The source is a local that dies with this body, while the list lives on in the engine;
  // detaching it leaves no dangling pointer.
  list.SetDataSource(nullptr);
}

}  // namespace
}  // namespace engine::ui
