// The slot view: showing an item (icon, count, frame, rarity) with a use flash, showing a new count,
// and the flash itself, which grows, fades and goes.

#include "items/ui/item_slot.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/ui_builders.h"
#include "items/item_pictures.h"
#include "items/ui/item_run_ui.h"
#include "items/ui/use_item_effect.h"

namespace {

class SlotViewTest : public ::testing::Test {
 protected:
  SlotViewTest() {
    // The log is shared by the whole process, so lines captured by earlier tests are cleared
    // before a test here searches them.
    engine::Log::SetEcho(false);
    engine::Log::ClearCaptured();
    canvas = &engine::ui::MakeCanvas(engine, "Canvas");
    // The slot goes into a group below the canvas, not on the canvas itself, so that a flash made
    // next to the slot can be told from one made on the canvas.
    engine::GameObject& group = engine::ui::MakeGroup(*canvas, "Bar");
    slotObject = &engine.Instantiate(items::ItemSlotTemplate(items::UseFlashTemplate()), &group);
    slot = slotObject->GetComponent<items::ItemSlot_Sc>();
  }

  // Looks just at the canvas's direct children. A flash created inside the bar's group is not
  // found, which is how the tests check that it is drawn on the topmost object.
  [[nodiscard]] std::vector<engine::GameObject*> Flashes() const {
    std::vector<engine::GameObject*> found;
    for (engine::Transform* child : canvas->transform().children())
      if (child->gameObject().GetComponent<items::UseItemEffect>() != nullptr) found.push_back(&child->gameObject());
    return found;
  }
  [[nodiscard]] int StarsShown() const {
    int n = 0;
    for (const auto& star : slot->StarActivie) n += star->activeSelf() ? 1 : 0;
    return n;
  }

  engine::Engine engine;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* slotObject = nullptr;
  items::ItemSlot_Sc* slot = nullptr;
  // The icon and the frame differ in shape and colours, so a view that mixed the two up would fail
  // the sprite checks.
  const items::ItemPicture icon{"magnet", {200, 30, 30}, {30, 30, 30}, {255, 255, 255}};
  const items::ItemPicture frame{"hexagon", {40, 50, 70}, {10, 10, 20}, {200, 200, 255}};
};

TEST_F(SlotViewTest, ChangeItemShowsTheItemWithItsRarityAndFlashesOnTheTopmostObject) {
  slot->ChangeItem(icon, 7, 4, frame);
  // This compares the sprites themselves, not their pixels. It works because PictureSprite returns
  // the same sprite for an equal picture.
  EXPECT_EQ(slot->Item->sprite, items::PictureSprite(icon));
  EXPECT_EQ(slot->Frame->sprite, items::PictureSprite(frame));
  EXPECT_EQ(slot->ItemCount->text(), "7");
  EXPECT_EQ(StarsShown(), 4);
  EXPECT_TRUE(slot->fxGlow->activeSelf());
  EXPECT_TRUE(slot->fxStar->activeSelf());
  EXPECT_EQ(Flashes().size(), 1u);

  // The same view goes from rarity 4 to 1, so three stars and both effects have to be switched off
  // again, not just left unset.
  slot->ChangeItem(icon, 2, 1, frame);
  EXPECT_EQ(StarsShown(), 1);
  EXPECT_FALSE(slot->fxGlow->activeSelf());
  EXPECT_FALSE(slot->fxStar->activeSelf());
}

TEST_F(SlotViewTest, TheFlashGrowsToThreeTimesAndFadesOutOverASecondAndIsGoneAfterOnePointOne) {
  slot->ChangeCount(5);
  EXPECT_EQ(slot->ItemCount->text(), "5");
  ASSERT_EQ(Flashes().size(), 1u);
  // A Ref and not a plain pointer, because the flash is destroyed during the test and has to be
  // asked about afterwards.
  const engine::Ref<engine::GameObject> flash(Flashes()[0]);
  // 51 frames of 0.02 s make 1.02 s: past the second of growing and fading, but before the flash
  // goes at 1.1 s.
  for (int i = 0; i < 51; ++i) engine.Frame(0.02f);
  ASSERT_TRUE(flash);
  EXPECT_NEAR(flash->transform().localScale().x, 3.0f, 1e-4);
  EXPECT_NEAR(flash->GetComponent<engine::ui::Image>()->alpha(), 0.0f, 1e-4);
  // 57 frames in all, or 1.14 s, which is past 1.1 s.
  for (int i = 0; i < 6; ++i) engine.Frame(0.02f);
  EXPECT_FALSE(flash);
}

TEST_F(SlotViewTest, ANewCountOnAViewWithoutAFlashTemplateIsShownWithAnErrorLine) {
  // An empty prefab stands for a view that was never given a flash. The count must still be set,
  // since it is what the player needs to read.
  slot->UseEffect = engine::Prefab();
  slot->ChangeCount(3);
  EXPECT_EQ(slot->ItemCount->text(), "3");
  EXPECT_TRUE(Flashes().empty());
  const std::vector<engine::LogLine> lines = engine::Log::Captured();
  // Looks for a fragment of the message among all captured lines, so other log output and the rest
  // of the wording do not matter.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& l) {
    return l.level == engine::LogLevel::Error && l.text.find("no UseEffect") != std::string::npos;
  }));
}

TEST_F(SlotViewTest, TheItemWindowViewAlsoSetsItsThreeTexts) {
  engine::GameObject& window = engine.CreateObject("ItemWindow", canvas);
  auto& view = window.AddComponent<items::itemslot_text>();
  // The view is put together by hand, with one text on the window and two on children. ChangeText
  // takes the explanation first, then the name, then the cool time.
  view.ExplanatoryText = window.AddComponent<engine::ui::Text>();
  engine::GameObject& nameObject = engine.CreateObject("Name", &window);
  view.NameText = nameObject.AddComponent<engine::ui::Text>();
  engine::GameObject& coolObject = engine.CreateObject("Cool", &window);
  view.CoolTimeText = coolObject.AddComponent<engine::ui::Text>();
  view.ChangeText("Pulls every coin in.", "Lunar Magnet", "2");
  EXPECT_EQ(view.ExplanatoryText->text(), "Pulls every coin in.");
  EXPECT_EQ(view.NameText->text(), "Lunar Magnet");
  EXPECT_EQ(view.CoolTimeText->text(), "2");
}

}  // namespace

TEST(ItemPictures, BlankPicturesKeepThePaintedSizeAndPaintedOnesStayPainted) {
  // Counts the non-zero bytes of all four channels, not opaque pixels. A result of 0 therefore
  // means that the whole image is zero.
  const auto opaque = [](const engine::ui::Sprite& s) {
    const engine::render::Image& img = s.texture->Pixels();
    return std::count_if(img.rgba.begin(), img.rgba.end(), [](std::uint8_t v) { return v != 0; });
  };
  // The three pictures differ in a single colour number (201, 202, 203). That makes each one new
  // to PictureSprite, which would otherwise return a sprite made under an earlier setting.
  const items::ItemPicture before{"crown", {201, 17, 3}, {4, 5, 6}, {7, 8, 9}};
  const items::ItemPicture during{"crown", {202, 17, 3}, {4, 5, 6}, {7, 8, 9}};
  const items::ItemPicture after{"crown", {203, 17, 3}, {4, 5, 6}, {7, 8, 9}};
  const auto painted = items::PictureSprite(before);

  items::SetPicturePixels(items::PicturePixels::Blank);
  const auto blank = items::PictureSprite(during);
  // `before` already has its painted sprite, so asking again in Blank mode returns that one and
  // does not make a blank.
  const auto paintedAgain = items::PictureSprite(before);
  // Set back before the first ASSERT, which leaves the test when it fails. The setting is not tied
  // to an object and would stay Blank for the tests that follow.
  items::SetPicturePixels(items::PicturePixels::Painted);

  ASSERT_TRUE(blank && blank->texture);
  EXPECT_EQ(blank->texture->Width(), items::kPictureSize);
  EXPECT_EQ(blank->texture->Height(), items::kPictureSize);
  EXPECT_EQ(opaque(*blank), 0);
  EXPECT_EQ(paintedAgain, painted);
  EXPECT_GT(opaque(*painted), 0);
  EXPECT_GT(opaque(*items::PictureSprite(after)), 0);
}

TEST(ItemPictures, PicturesPaintedAheadShowTheSamePixelsAsOnesPaintedAtOnce) {
  // The numbers 211 to 214 are used nowhere else in these tests, so none of the four pictures has
  // a sprite yet.
  const items::ItemPicture icon{"drill", {211, 40, 3}, {4, 5, 6}, {7, 8, 9}};
  const items::ItemPicture frame{"circle", {212, 40, 3}, {4, 5, 6}, {7, 8, 9}};
  const items::ItemPicture notAhead{"comet", {213, 40, 3}, {4, 5, 6}, {7, 8, 9}};
  const items::ItemPicture askedEarly{"boot", {214, 40, 3}, {4, 5, 6}, {7, 8, 9}};
  // `icon` is listed twice on purpose: a repeated picture must do no harm.
  items::PaintPicturesAhead({icon, frame, icon});
  // Asked for before the work ahead is done, or not part of it: painted at once, the same pixels.
  const auto early = items::PictureSprite(askedEarly);
  items::WaitForPicturesPaintedAhead();
  EXPECT_EQ(early->texture->Pixels().rgba, items::PaintPicture(askedEarly).rgba);
  // Covers pictures painted ahead, one that was never in the list and a second request for `icon`.
  // PaintPicture paints afresh each time it is compared, so it serves as the reference.
  for (const items::ItemPicture& p : {icon, frame, notAhead, icon}) {
    const auto sprite = items::PictureSprite(p);
    ASSERT_TRUE(sprite && sprite->texture) << p.shape;
    EXPECT_EQ(sprite->texture->Pixels().rgba, items::PaintPicture(p).rgba) << p.shape;
  }
}
