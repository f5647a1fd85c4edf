// Canvas scaling and rect layout under anchors, pivots and scales, on a portrait and a tall phone.

#include "ui_fixture.h"

#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.width, w, 0.01f);
  EXPECT_NEAR(r.height, h, 0.01f);
}

TEST(CanvasScale, FitsTheReferenceAreaOnEveryShape) {
  const glm::vec2 ref(1080, 1920);
  EXPECT_FLOAT_EQ(Canvas::ScaleFor({540, 960}, ref), 0.5f);    // the desktop window: exactly half
  EXPECT_FLOAT_EQ(Canvas::ScaleFor({1080, 2400}, ref), 1.0f);  // taller phone: matches the width
  EXPECT_FLOAT_EQ(Canvas::ScaleFor({1920, 1080}, ref), 0.5625f);  // landscape: matches the height
}

class LayoutTest : public UiTest {
 protected:
  RectTransform& Element(GameObject& parent, const std::string& name) { return RectOf(MakeGroup(parent, name)); }
};

TEST_F(LayoutTest, AnchoredElementsFollowTheirCornersOnTwoScreenShapes) {
  RectTransform& topRight = Element(*canvas, "TopRight");
  topRight.SetFixed({1, 1}, {-20, -30}, {200, 100});
  RectTransform& bottomBar = Element(*canvas, "BottomBar");
  bottomBar.anchorMin = {0, 0};
  bottomBar.anchorMax = {1, 0};
  bottomBar.pivot = {0.5f, 0};
  bottomBar.sizeDelta = {-40, 150};  // 20 in from each side, 150 tall
  RectTransform& inset = Element(*canvas, "Inset");
  inset.SetStretch(10, 20, 30, 40);

  struct Case {
    glm::ivec2 screen;
    float scale;
    float canvasHeight;
  };
  for (const Case c : {Case{{540, 960}, 0.5f, 1920.0f}, Case{{1080, 2400}, 1.0f, 2400.0f}}) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    SetScreen(c.screen);
    const float s = c.scale;
    const auto w = static_cast<float>(c.screen.x), h = static_cast<float>(c.screen.y);
    ExpectRect(topRight.worldRect(), w - (20 + 200) * s, h - (30 + 100) * s, 200 * s, 100 * s);
    ExpectRect(bottomBar.worldRect(), 20 * s, 0, w - 40 * s, 150 * s);
    ExpectRect(inset.worldRect(), 10 * s, 20 * s, w - 40 * s, h - 60 * s);
    EXPECT_NEAR(topRight.localRect().Top(), c.canvasHeight - 30, 0.01f);
  }
}

TEST_F(LayoutTest, ScaleShrinksAnElementAndItsChildrenAboutThePivot) {
  RectTransform& window = Element(*canvas, "Window");
  window.SetFixed({0.5f, 0.5f}, {0, 0}, {800, 600});
  RectTransform& child = Element(window.gameObject(), "Child");
  child.SetFixed({1, 1}, {0, 0}, {100, 100});
  child.pivot = {1, 1};
  window.transform().SetLocalScale({0.5f, 0.5f, 1});
  // Centre of a 540 x 960 screen is (270, 480); the window is 400 x 300 canvas units, 200 x 150 px.
  ExpectRect(window.worldRect(), 270 - 100, 480 - 75, 200, 150);
  // The child hangs in the window's top-right corner, scaled with it.
  ExpectRect(child.worldRect(), 270 + 100 - 25, 480 + 75 - 25, 25, 25);
}

TEST_F(LayoutTest, SetPositionPutsThePivotOnAScreenPoint) {
  RectTransform& slot = Element(*canvas, "Slot");
  slot.SetFixed({0, 0}, {100, 100}, {120, 120});
  slot.SetPosition({300, 400});
  EXPECT_NEAR(slot.position().x, 300, 0.01f);
  EXPECT_NEAR(slot.position().y, 400, 0.01f);
  EXPECT_NEAR(slot.anchoredPosition.x, 600, 0.01f);  // canvas units at scale 0.5
}

TEST_F(LayoutTest, HiddenElementsAndTheirChildrenAreNotDrawn) {
  Image& panel = MakeImage(*canvas, "Panel", {1, 0, 0, 1});
  RectOf(panel).SetStretch();
  Image& child = MakeImage(panel.gameObject(), "Child", {0, 1, 0, 1});
  (void)child;
  Step();
  EXPECT_EQ(engine.Service<UiSystem>().lastDrawList().quads().size(), 2u);
  panel.gameObject().SetActive(false);
  Step();
  EXPECT_TRUE(engine.Service<UiSystem>().lastDrawList().quads().empty());
}

TEST_F(LayoutTest, LaterSiblingsDrawOverEarlierOnes) {
  Image& a = MakeImage(*canvas, "A", {1, 0, 0, 1});
  Image& b = MakeImage(*canvas, "B", {0, 0, 1, 1});
  Step();
  auto quads = engine.Service<UiSystem>().lastDrawList().quads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[1].color, b.color);
  b.transform().SetSiblingIndex(0);
  Step();
  quads = engine.Service<UiSystem>().lastDrawList().quads();
  EXPECT_EQ(quads[1].color, a.color);
}

TEST_F(LayoutTest, AnElementsGraphicsAndMaskAreReadAfreshWhenItsComponentsChange) {
  Image& panel = MakeImage(*canvas, "Panel", {1, 0, 0, 1});
  RectOf(panel).SetFixed({0.5f, 0.5f}, {0, 0}, {200, 200});
  Image& child = MakeImage(panel.gameObject(), "Child", {0, 1, 0, 1});
  RectOf(child).SetFixed({0.5f, 0.5f}, {300, 0}, {100, 100});  // right of the panel, outside it
  auto& ui = engine.Service<UiSystem>();
  const glm::vec2 onChild = Centre(RectOf(child).worldRect());
  const auto quads = [&] {
    Step();
    return ui.lastDrawList().quads().size();
  };
  EXPECT_EQ(quads(), 2u);
  EXPECT_EQ(ui.HitTest(onChild), &child.gameObject());

  // More graphics on one object than the walk keeps at hand, then one fewer.
  std::vector<Image*> added;
  for (int i = 0; i < 5; ++i) added.push_back(&panel.gameObject().AddComponent<Image>());
  EXPECT_EQ(quads(), 7u);
  engine.Destroy(*added.back());
  Step();
  EXPECT_EQ(quads(), 6u);
  added.front()->SetEnabled(false);
  EXPECT_EQ(quads(), 5u);

  // A mask added later clips what lies outside the panel, for the pointer too.
  panel.gameObject().AddComponent<RectMask>();
  EXPECT_EQ(ui.HitTest(onChild), nullptr);
}

}  // namespace
}  // namespace engine::ui
