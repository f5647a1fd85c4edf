// The shared widgets: their parts, their natural sizes inside layouts, and the item picture's stars.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/ui/anchors.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_builders.h"
#include "widgets/widgets.h"

namespace widgets {
namespace {

namespace ui = engine::ui;

// Builds the shared widgets on a canvas in a real engine and checks their measured rectangles,
// colours and starting values. Each test has its own engine, which the canvas pointer relies on.
// Tests that measure a layout place the widget, call Step for one frame of a sixtieth of a second,
// and only then read localRect. The theme test reads properties straight after building, so it
// needs no frame.
class WidgetsTest : public ::testing::Test {
 protected:
  WidgetsTest() {
    engine::Log::SetEcho(false);
    e.Service<engine::render::RenderSystem>().SetTargetSize({540, 960});
    canvas = &ui::MakeCanvas(e, "Canvas");
  }
  void Step() { e.Frame(1.0f / 60.0f); }
  engine::Engine e;
  engine::GameObject* canvas = nullptr;
};

TEST_F(WidgetsTest, ACardStacksItsRowsUnderTheTitleAtTheirNaturalSizes) {
  Card card = MakeTitledCard(*canvas, "Profile", "ASTRONAUT", {900, 800});
  ui::Place(card.panel, ui::Anchor::Center, {0, 0}, {900, 800});
  CaptionedCounter coins = MakeCaptionedCounter(card.body, "Coins", "COINS", theme::kGold, "120");
  CaptionedCounter gems = MakeCaptionedCounter(card.body, "Gems", "GEMS", theme::kGem, "7");
  ui::Button& go = MakePrimaryButton(card.body, "GoButton", "GO");
  Step();
  const ui::Rect title = ui::RectOf(card.title).localRect();
  const ui::Rect first = ui::RectOf(coins.object).localRect();
  const ui::Rect second = ui::RectOf(gems.object).localRect();
  const ui::Rect button = ui::RectOf(go).localRect();
  // Y grows upwards here: a rectangle's y is its bottom edge, so a row below the title has its Top
  // under title.y.
  EXPECT_LT(first.Top(), title.y);
  EXPECT_NEAR(first.height, 120, 0.01f);
  // The rows fill the card's width less 80: 900 - 80 = 820.
  EXPECT_NEAR(first.width, 820, 0.01f);
  EXPECT_NEAR(first.y - second.Top(), 24, 0.01f);
  // Unlike the counters, the button isn't stretched to 820; it keeps its own 420.
  EXPECT_NEAR(button.width, 420, 0.01f);
  EXPECT_NEAR(button.x + button.width / 2, first.x + first.width / 2, 0.01f);  // centred in the card
  EXPECT_EQ(coins.value.text(), "120");
  EXPECT_EQ(coins.object.transform().Find("Caption")->gameObject().GetComponent<ui::Text>(), &coins.caption);
}

TEST_F(WidgetsTest, TheItemPicturesStarsStayCentredWhenSomeAreHidden) {
  ItemPicture picture = MakeItemPicture(*canvas, "Slot", 280);
  ui::Place(picture.object, ui::Anchor::Center, {0, 0}, {280, 280});
  // Hidden before the first Step, so the layout that is measured has only stars 0 and 1 to centre.
  picture.star[2]->gameObject().SetActive(false);
  picture.star[3]->gameObject().SetActive(false);
  Step();
  const ui::Rect frame = ui::RectOf(picture.frame).localRect();
  const ui::Rect a = ui::RectOf(*picture.star[0]).localRect();
  const ui::Rect b = ui::RectOf(*picture.star[1]).localRect();
  // The midpoint between the first star's left edge and the second's right edge is the middle of
  // the visible row.
  EXPECT_NEAR((a.x + b.Right()) / 2, frame.x + frame.width / 2, 0.01f);
  EXPECT_NEAR(a.width, 75, 0.01f);  // scaled with the picture: 150 of 560
  EXPECT_GT(a.Top(), frame.Top());  // over the top edge
  // An inset of 40 on both sides leaves the icon 200 of the 280.
  EXPECT_NEAR(ui::RectOf(picture.icon).localRect().width, 280 - 2 * 40, 0.01f);
}

TEST_F(WidgetsTest, TheTwoButtonKindsAndTheValueWidgetsWearTheTheme) {
  ui::Button& primary = MakePrimaryButton(*canvas, "OK", "OK");
  ui::Button& secondary = MakeSecondaryButton(*canvas, "Back", "BACK");
  EXPECT_EQ(primary.gameObject().GetComponent<ui::Image>()->color, theme::kAccent);
  EXPECT_EQ(secondary.gameObject().GetComponent<ui::Image>()->color, theme::kSecondary);
  Counter coins = MakeCounter(*canvas, "Coins", theme::kGold);
  EXPECT_EQ(coins.icon.color, theme::kGold);
  // No amount is passed to MakeCounter, so the text must start at "0", just as the gauge below
  // starts empty.
  EXPECT_EQ(coins.value.text(), "0");
  RingGauge gauge = MakeRingGauge(*canvas, "Gauge", "Ring", theme::kAccent, theme::kPanel, 20);
  EXPECT_EQ(gauge.ring.fillAmount(), 0.0f);
  EXPECT_EQ(gauge.ring.type, ui::ImageType::Filled);
  DiscValue reward = MakeDiscValue(*canvas, "Reward", theme::kGem, "+3", 84, 72, 360);
  // The width is the 360 passed last; the height of 94 is 10 more than the 84 passed.
  EXPECT_EQ(ui::RectOf(reward.object).sizeDelta, glm::vec2(360, 94));
}

}  // namespace
}  // namespace widgets
