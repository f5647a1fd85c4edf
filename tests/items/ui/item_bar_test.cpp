// The run's item bar: set-up from the profile's deck, firing with the profile's counts, the charge of
// the firing control, dropping slots onto places and the slow motion while the pointer is on the bar.

#include "items/ui/item_bar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/audio/audio_service.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "run_items_fixture.h"

namespace {

using test_support::RunItemsTest;

// The catalogue (run_items_fixture.h): 0 magnet (ability 1, cool time 1.5 s, duration 8 s), 1 coin
// doubling (2, 2.5 s, 10 s), 2 break ahead (7, 0.5 s, 1.5 s).
constexpr int kMagnet = 0, kDoubler = 1;

class ItemBarTest : public RunItemsTest {
 protected:
  // Place reads the fixed marker of a place and At the slot object itself, so a slot sits at home
  // when the two agree. The `.at` makes a wrong index throw instead of reading past the end.
  glm::vec2 Place(int i) const { return bar->slotspo.at(static_cast<size_t>(i))->GetComponent<engine::ui::RectTransform>()->position(); }
  glm::vec2 At(const engine::Ref<engine::GameObject>& slot) const {
    return slot->GetComponent<engine::ui::RectTransform>()->position();
  }
  // Moves a slot to the screen point and lets go of it there.
  void Drop(int slot, glm::vec2 point) {
    // No pointer event is involved: the slot is moved by hand and SetItem does the whole drop,
    // from finding the nearest place to swapping. DraggingASlotByThePointerSwapsItAtTheDrop covers
    // the way through the UI system.
    engine::GameObject& g = *bar->slots.at(static_cast<size_t>(slot));
    g.GetComponent<engine::ui::RectTransform>()->SetPosition(point);
    bar->SetItem(g);
  }
  // Counts over the backend's whole history, so a caller has to take the number before an action
  // and compare it afterwards. The cast relies on the test engine running with the null backend.
  int DropSounds() {
    auto& backend = static_cast<engine::NullAudioBackend&>(engine_->Service<engine::AudioService>().system().backend());
    return static_cast<int>(std::count_if(backend.history().begin(), backend.history().end(),
                                          [&](const engine::NullVoice& v) { return v.clip == bar->audioSource->clip(); }));
  }
};

TEST_F(ItemBarTest, AnEmptyDeckRemovesTheBarAndNeverBlocksSwipes) {
  StartRun({});
  Frames(1);
  EXPECT_TRUE(bar->NoDeckItems);
  EXPECT_FALSE(bar->OnPointer);
  EXPECT_FALSE(bar->DeckUI->activeSelf());
  // A Ref reads false once its object is destroyed, so this holds whether the list was emptied or
  // still has its dead entries.
  EXPECT_TRUE(std::none_of(bar->slots.begin(), bar->slots.end(), [](const auto& s) { return static_cast<bool>(s); }));
}

TEST_F(ItemBarTest, OneEntryWithThreeUnitsFillsAllFourSlotsAndIsUsedUpByTheThirdFiring) {
  StartRun({{kMagnet, 3}});
  // SlotDeckNo holds positions in the run's deck, not catalogue ids. With one entry, position 0 is
  // the one choice for all four slots.
  ASSERT_EQ(bar->SlotDeckNo, (std::vector<int>{0, 0, 0, 0}));
  for (size_t s = 0; s < 4; ++s) EXPECT_EQ(CountShown(s), "3") << "slot " << s;
  EXPECT_FLOAT_EQ(bar->CoolTime, 1.5f);

  for (int left : {2, 1}) {
    // InputTouch fires at once, without the charge, so no frames are needed between firings. All
    // four slots show entry 0, so one unit spent changes all four counts: 3, then 2, then 1.
    bar->InputTouch();
    for (size_t s = 0; s < 4; ++s) EXPECT_EQ(CountShown(s), std::to_string(left)) << "slot " << s;
    EXPECT_EQ(store->DeckItemsCount, (std::vector<int>{left}));
    EXPECT_EQ(store->InventryItemsCount, (std::vector<int>{left}));
  }
  // The last unit goes from 1 to 0. The store then drops the entry from both of its lists instead
  // of keeping a zero, and the bar goes with it.
  bar->InputTouch();
  Frames(1);
  EXPECT_TRUE(bar->NoDeckItems);
  EXPECT_FALSE(bar->DeckUI->activeSelf());
  EXPECT_TRUE(std::none_of(bar->slots.begin(), bar->slots.end(), [](const auto& s) { return static_cast<bool>(s); }));
  EXPECT_TRUE(store->Deck.empty());
  EXPECT_TRUE(store->Inventry.empty());
  EXPECT_EQ(runner->used, (std::vector<std::pair<int, float>>(3, {1, 8.0f})));
  EXPECT_EQ(ShownTimers(), 3);
  // Nothing more fires once the bar is gone.
  bar->InputTouch();
  EXPECT_EQ(runner->used.size(), 3u);
}

TEST_F(ItemBarTest, FiringAnUsedUpEntryConsumesTheStorePositionLessTheEntriesBeforeIt) {
  // The run and the store number their entries differently once one is used up. The run keeps the
  // Magnet in DeckCount with 0 units, while the store erases it, so run entry 1 becomes store
  // position 1 - 1 = 0.
  StartRun({{kMagnet, 1}, {kDoubler, 2}});
  // Make the single Magnet the active item by dragging a slot that shows it onto place 0.
  const auto shown = std::find(bar->SlotDeckNo.begin(), bar->SlotDeckNo.end(), 0);
  // Which entries the slots show is drawn at random from StartRun's fixed seed. If no slot showed
  // entry 0, `from` would be 4 and the drop below would index past the slots.
  ASSERT_NE(shown, bar->SlotDeckNo.end()) << "the seed draws no Magnet; pick another";
  const int from = static_cast<int>(shown - bar->SlotDeckNo.begin());
  // A drop swaps the two slots, which brings entry 0 to the active place. If it is already there,
  // nothing needs moving.
  if (from != 0) Drop(from, Place(0));
  ASSERT_EQ(bar->SlotDeckNo[0], 0);

  bar->InputTouch();
  EXPECT_EQ(runner->used.back(), (std::pair<int, float>{1, 8.0f}));
  EXPECT_EQ(store->Deck, (std::vector<items::ItemRef>{Item(kDoubler)}));
  EXPECT_EQ(store->DeckItemsCount, (std::vector<int>{2}));
  EXPECT_EQ(bar->DeckCount, (std::vector<int>{0, 2}));
  // Entry 0 has no units left, so the slots can show nothing but entry 1.
  EXPECT_EQ(bar->SlotDeckNo, (std::vector<int>{1, 1, 1, 1}));

  bar->InputTouch();  // run entry 1, the store's position 0
  EXPECT_EQ(runner->used.back(), (std::pair<int, float>{2, 10.0f}));
  EXPECT_EQ(store->DeckItemsCount, (std::vector<int>{1}));
  for (size_t s = 0; s < 4; ++s) EXPECT_EQ(CountShown(s), "1") << "slot " << s;
}

TEST_F(ItemBarTest, HoldingTheFiringControlForTheCoolTimeFiresOnceAndReleasingEarlyFiresNothing) {
  StartRun({{kMagnet, 3}});
  bar->InputTouchStart();
  EXPECT_TRUE(bar->OnPointer);
  Frames(5);  // 1.25 of 1.5 s
  // The fill runs from 1 down to 0 as the charge grows: after 1.25 s it is 1 - 1.25 / 1.5, about
  // 0.17.
  EXPECT_NEAR(bar->TouchSlider->fillAmount(), 1.0f - 1.25f / 1.5f, 1e-5);
  bar->InputTouchEnd();
  EXPECT_FLOAT_EQ(bar->TouchSlider->fillAmount(), 1.0f);
  EXPECT_FALSE(bar->OnPointer);
  // Another 2 s pass, more than the whole cool time. A charge that had merely been paused, or had
  // gone on after the release, would have fired by now.
  Frames(8);
  EXPECT_TRUE(runner->used.empty());

  bar->InputTouchStart();
  // 6 frames of 0.25 s make exactly 1.5 s, so the firing comes on the very frame that completes
  // the cool time.
  Frames(6);
  EXPECT_EQ(runner->used.size(), 1u);
  EXPECT_FLOAT_EQ(bar->TouchSlider->fillAmount(), 1.0f);
  EXPECT_FALSE(bar->isTouchCT);
  // 3 s more, enough for two further charges if holding on started a new one.
  Frames(12);  // still held: a new firing needs a new press
  EXPECT_EQ(runner->used.size(), 1u);
}

// An ability the runner does not start (the run lost, the runner not on the track) costs nothing: no
// unit in the run or the store, no timer, and the same item stays active.
TEST_F(ItemBarTest, AnItemTheRunnerRefusesSpendsNothing) {
  StartRun({{0, 2}});
  runner->refuse = true;
  bar->InputTouch();
  // The recorder notes a call before it answers, so a refused ability is in `used` as well. The
  // counts below show that units are spent on the answer, not on the asking.
  EXPECT_EQ(runner->used.size(), 1u);  // it was asked
  EXPECT_EQ(bar->DeckCount, (std::vector<int>{2}));
  EXPECT_EQ(store->DeckItemsCount, (std::vector<int>{2}));
  EXPECT_EQ(ShownTimers(), 0);
  EXPECT_EQ(CountShown(0), "2");
  runner->refuse = false;
  bar->InputTouch();
  EXPECT_EQ(store->DeckItemsCount, (std::vector<int>{1}));
  EXPECT_EQ(ShownTimers(), 1);
}

TEST_F(ItemBarTest, TheChargeRunsOnGameTime) {
  StartRun({{kMagnet, 3}});
  // At this scale a frame of 0.25 s adds 0.025 s of game time, and the 1.5 s charge needs 60
  // frames.
  engine::Time::SetTimeScale(0.1f);
  bar->InputTouchStart();
  Frames(58);  // 14.5 real seconds, 1.45 of game time
  EXPECT_TRUE(runner->used.empty());
  // 62 frames give 1.55 s. Stopping two frames short of 60 and then two beyond it keeps rounding
  // in the summed time from deciding the result.
  Frames(4);
  EXPECT_EQ(runner->used.size(), 1u);
}

// When both places are the same, `t` has no effect and the slot is dropped exactly on that place.
struct DropCase {
  const char* name;
  int slot;        // the slot dropped
  int towards[2];  // dropped at the point between these places ...
  float t;         // ... this far from the first
  int to;          // the place it lands on
};

class SlotDrop : public ItemBarTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(SlotDrop, SwapsWithTheNearestPlaceAndTiesGoToTheLaterPlace) {
  const DropCase& c = GetParam();
  StartRun({{kMagnet, 3}, {kDoubler, 2}, {2, 4}});
  // The slot objects and their deck positions are kept in two parallel lists. Both are copied
  // before the drop because the swap has to move them together.
  const std::vector<int> before = bar->SlotDeckNo;
  const std::vector<engine::Ref<engine::GameObject>> objects = bar->slots;
  const int sounds = DropSounds();
  const glm::vec2 point = glm::mix(Place(c.towards[0]), Place(c.towards[1]), c.t);
  Drop(c.slot, point);

  // A drop makes one sound even when the slot just returns to its own place.
  EXPECT_EQ(DropSounds(), sounds + 1);
  const auto from = static_cast<size_t>(c.slot), to = static_cast<size_t>(c.to);
  // For NearItsOwnPlaceGoesHome `from` and `to` are both 1, so these four checks then say that
  // nothing changed.
  EXPECT_EQ(bar->slots[to], objects[from]);
  EXPECT_EQ(bar->SlotDeckNo[to], before[from]);
  EXPECT_EQ(bar->slots[from], objects[to]);
  EXPECT_EQ(bar->SlotDeckNo[from], before[to]);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(At(bar->slots[static_cast<size_t>(i)]), Place(i)) << "slot " << i << " at its place";
    // The size belongs to the place, not to the slot: 0.4 for the active place 0 and 0.35 for the
    // waiting ones, so a swap with place 0 has to rescale both slots.
    EXPECT_FLOAT_EQ(bar->slots[static_cast<size_t>(i)]->transform().localScale().x, i == 0 ? 0.4f : 0.35f);
  }
  // The charge time has to follow whichever entry is now in place 0, whether or not this drop
  // changed it.
  EXPECT_FLOAT_EQ(bar->CoolTime, bar->DeckCoolTime[static_cast<size_t>(bar->SlotDeckNo[0])]);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, SlotDrop,
    ::testing::Values(DropCase{"WaitingOntoActive", 2, {0, 0}, 0.0f, 0}, DropCase{"ActiveOntoPlaceTwo", 0, {2, 2}, 0.0f, 2},
                      DropCase{"NearItsOwnPlaceGoesHome", 1, {1, 0}, 0.3f, 1},
                      DropCase{"HalfwayBetweenZeroAndTwo", 1, {0, 2}, 0.5f, 2},
                      DropCase{"HalfwayBetweenTwoAndThree", 0, {2, 3}, 0.5f, 3},
                      DropCase{"CloserToTheEarlierPlace", 3, {0, 2}, 0.45f, 0}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return info.param.name; });

// The two halfway cases of SlotDrop mean something only if both distances are equal to the last
// bit, hence `==` and not a near comparison. A layout whose midpoints round differently fails here
// first.
TEST_F(ItemBarTest, HalfwayPointsAreExactTies) {
  StartRun({{kMagnet, 3}});
  for (auto [a, b] : {std::pair{0, 2}, std::pair{2, 3}}) {
    const glm::vec2 mid = glm::mix(Place(a), Place(b), 0.5f);
    ASSERT_EQ(glm::distance(mid, Place(a)), glm::distance(mid, Place(b))) << a << " and " << b;
  }
}

TEST_F(ItemBarTest, ThePointerOnTheBarSlowsTheGameTenfoldUntilItLeaves) {
  StartRun({{kMagnet, 3}});
  auto& uiSystem = engine_->Service<engine::ui::UiSystem>();
  const glm::vec2 onSlot = Place(2);
  // With all flags false the pointer merely hovers, and that is enough to slow the game.
  uiSystem.ProcessPointer({onSlot, false, false, false, false});
  EXPECT_TRUE(bar->OnPointer);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  uiSystem.ProcessPointer({glm::vec2(270.0f, 700.0f), false, false, false, false});
  EXPECT_FALSE(bar->OnPointer);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ItemBarTest, TheBarEndingWithThePointerOnItGivesTheTimeScaleBack) {
  StartRun({{kMagnet, 3}});
  engine_->Service<engine::ui::UiSystem>().ProcessPointer({Place(1), false, false, false, false});
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  // The pointer does not move off the bar here, so the bar's own end has to restore the scale. The
  // scale is global and would otherwise stay at 0.1 without a bar.
  engine_->Destroy(*ui.canvas);
  Frames(1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ItemBarTest, DraggingASlotByThePointerSwapsItAtTheDrop) {
  StartRun({{kMagnet, 3}, {kDoubler, 2}, {2, 4}});
  const std::vector<engine::Ref<engine::GameObject>> objects = bar->slots;
  auto& uiSystem = engine_->Service<engine::ui::UiSystem>();
  const glm::vec2 start = Place(3), end = Place(0);
  // The press, the moves with the button held and the release are sent separately. The last move,
  // i = 10, is already at the end point, so the release happens where the slot was dragged.
  uiSystem.ProcessPointer({start, true, false, true, true});
  for (int i = 1; i <= 10; ++i) uiSystem.ProcessPointer({glm::mix(start, end, static_cast<float>(i) / 10.0f), false, false, true, true});
  uiSystem.ProcessPointer({end, false, true, false, true});
  EXPECT_EQ(bar->slots[0], objects[3]);
  EXPECT_EQ(bar->slots[3], objects[0]);
  EXPECT_FALSE(bar->r);
}

}  // namespace
