// The item screen: the deck's frames and buy-a-slot buttons, the item window from a row or a slot,
// equipping and taking out, and what reaches the items file when.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "lobby_items_fixture.h"

namespace {

using test_support::LobbyItemsTest;

// Gives each test a six-item catalogue, ids 0 to 5. A test then sets up its profile, usually
// through LaunchWith(), and opens the screen itself.
class InventoryScreenTest : public LobbyItemsTest {
 protected:
  void SetUp() override {
    LobbyItemsTest::SetUp();
    UseCatalogue(6);
  }
  // A profile with `slots` deck slots and `gems`, saved, then a lobby visit in a new process.
  void LaunchWith(int slots, int gems, const std::vector<std::pair<int, int>>& equipped = {},
                  const std::vector<std::pair<int, int>>& owned = {}) {
    store = &Start();
    store->DeckSize = slots;
    store->AddGem(gems);
    // Equipped items are added before those merely owned, and the screen's rows follow that order.
    // With {1, 3} equipped and {4, 1} owned, row 0 is item 1 and row 1 is item 4.
    for (const auto& [id, count] : equipped) Own(id, count, true);
    for (const auto& [id, count] : owned) Own(id, count, false);
    // Items and gems are saved by separate calls, and both must come before Launch(), which starts
    // again from the saved profile.
    store->SaveItemsData();
    store->SaveStarsData();
    Launch();
  }
  // Reads which deck frames are shown. The name hides the fixture's Frames(n), which steps the
  // game by n frames, so the using-declaration below is needed to keep both callable.
  [[nodiscard]] std::vector<bool> Frames() const {
    std::vector<bool> shown;
    for (int i = 0; i < items::InventryMneger::kDeckSlots; ++i) shown.push_back(FrameShown(i));
    return shown;
  }
  using LobbyItemsTest::Frames;
};

TEST_F(InventoryScreenTest, ANewProfileHasOneUnlockedFrameAndTheFirstBuyButton) {
  store = &Start();
  ASSERT_EQ(store->DeckSize, 1);
  Visit();
  OpenScreen();
  EXPECT_EQ(Frames(), (std::vector<bool>{true, false, false, false, false, false, false, false, false, false}));
  EXPECT_FALSE(ViewShown(0)) << "an unlocked slot without an item shows an empty frame";
  EXPECT_TRUE(Shown(screen.addSlot1));
  EXPECT_FALSE(Shown(screen.addSlot2));
  EXPECT_TRUE(engine::Log::Contains("DeckSize=1"));
  EXPECT_FALSE(WindowShown());
}

// One purchase attempt made with a single slot: the gems held before it, then the slots, gems and
// message expected after it.
struct SlotPurchase {
  int gems;
  int slotsAfter;
  int gemsAfter;
  const char* message;
};

class SlotPurchaseTest : public InventoryScreenTest, public ::testing::WithParamInterface<SlotPurchase> {};

TEST_P(SlotPurchaseTest, ASlotCostsFifteenGemsAndBothTheSlotAndTheGemsAreSaved) {
  const SlotPurchase& c = GetParam();
  LaunchWith(1, c.gems);
  OpenScreen();
  screen.addSlot1->Press();
  EXPECT_EQ(lobby->messages, (std::vector<std::string>{c.message}));
  EXPECT_EQ(store->DeckSize, c.slotsAfter);
  EXPECT_EQ(store->GetGem(), c.gemsAfter);
  // Frame 1 is the second slot, so it may be shown only if the purchase went through.
  EXPECT_EQ(FrameShown(1), c.slotsAfter == 2);
  EXPECT_EQ(Inventry().DeckSlots.size(), static_cast<size_t>(c.slotsAfter));

  Launch();  // a restart: what was paid and what it bought came through together
  EXPECT_EQ(store->DeckSize, c.slotsAfter);
  EXPECT_EQ(store->GetGem(), c.gemsAfter);
}

// 14 and 15 gems lie on either side of the price: the first buys nothing and keeps its gems, the
// second buys a slot and leaves 0.
INSTANTIATE_TEST_SUITE_P(Gems, SlotPurchaseTest,
                         ::testing::Values(SlotPurchase{14, 1, 14, "Not enough gems!!"},
                                           SlotPurchase{15, 2, 0, "Increased deck slots!"}),
                         [](const auto& info) { return "Gems" + std::to_string(info.param.gems); });

TEST_F(InventoryScreenTest, TheFifthSlotSwitchesToTheSecondButtonAndTheTenthHidesBoth) {
  // Going from 4 to 10 slots takes six purchases, 90 of the 105 gems. The 15 left over would pay
  // for another slot, so the buttons vanish because of the limit and not for lack of gems.
  LaunchWith(4, 15 * 7);
  OpenScreen();
  EXPECT_TRUE(Shown(screen.addSlot1));
  EXPECT_FALSE(Shown(screen.addSlot2));
  screen.addSlot1->Press();
  EXPECT_EQ(store->DeckSize, 5);
  EXPECT_FALSE(Shown(screen.addSlot1));
  EXPECT_TRUE(Shown(screen.addSlot2));
  // Starts at 6 because the first button has already bought the fifth slot.
  for (int n = 6; n <= 10; ++n) {
    Frames(1);
    screen.addSlot2->Press();
    EXPECT_EQ(store->DeckSize, n);
  }
  EXPECT_FALSE(Shown(screen.addSlot1));
  EXPECT_FALSE(Shown(screen.addSlot2));
  EXPECT_EQ(Frames(), std::vector<bool>(10, true));
  EXPECT_EQ(store->GetGem(), 15);
}

TEST_F(InventoryScreenTest, ASecondSlotPurchaseAtNineSlotsNeverUnlocksAnEleventh) {
  // 45 gems would pay for three slots, so only the limit can stop the second call. The first takes
  // 9 slots to 10 and 45 gems to 30; the second changes nothing and shows no message.
  LaunchWith(9, 45);
  OpenScreen();
  Inventry().OnSlotAddButton();
  Inventry().OnSlotAddButton();  // a caller that does not look at the hidden buttons
  EXPECT_EQ(store->DeckSize, 10);
  EXPECT_EQ(store->GetGem(), 30);
  EXPECT_EQ(lobby->messages, (std::vector<std::string>{"Increased deck slots!"}));
}

TEST_F(InventoryScreenTest, EquippingIntoAFullDeckOfThreeReplacesTheThirdAndTheReplacedStaysOwned) {
  LaunchWith(3, 0, {{0, 2}, {1, 5}, {2, 1}}, {{3, 7}});
  OpenScreen();
  ASSERT_NE(InventoryRow(3), nullptr);
  InventoryRow(3)->ButtonListener();
  EXPECT_TRUE(WindowShown());
  EXPECT_TRUE(Shown(screen.equip));
  EXPECT_FALSE(Shown(screen.takeOut));
  screen.equip->Press();
  // Deck and DeckItemsCount run in parallel, so the new item's count of 7 has to replace the old
  // count at the same index.
  EXPECT_EQ(store->Deck, (std::vector<items::ItemRef>{Item(0), Item(1), Item(3)}));
  EXPECT_EQ(store->DeckItemsCount, (std::vector<int>{2, 5, 7}));
  // The inventory is a separate list: item 2 keeps its place and its count there after leaving the
  // deck.
  EXPECT_EQ(store->Inventry[2], Item(2));
  EXPECT_EQ(store->InventryItemsCount[2], 1);
  EXPECT_EQ(DeckCountShown(2), "7");
  EXPECT_EQ(DeckView(2).Item->sprite, items::PictureSprite(Item(3)->GetIcon()));
  Frames(1);
  const auto inDeck = [&](int row) { return InventoryRow(row)->transform().Find("InDeck")->gameObject().activeSelf(); };
  EXPECT_EQ((std::vector<bool>{inDeck(0), inDeck(1), inDeck(2), inDeck(3)}), (std::vector<bool>{true, true, false, true}))
      << "the rows say which items are in the deck";

  Frames(30);  // the window shrinks away, then hides
  EXPECT_FALSE(WindowShown());
}

TEST_F(InventoryScreenTest, ARowAlreadyInTheDeckOpensTheWindowWithNeitherButton) {
  LaunchWith(2, 0, {{1, 3}}, {{4, 1}});
  OpenScreen();
  // Row 0 is the equipped item 1, as equipped items were added first.
  InventoryRow(0)->ButtonListener();
  EXPECT_TRUE(WindowShown());
  EXPECT_FALSE(Shown(screen.equip));
  EXPECT_FALSE(Shown(screen.takeOut));
  EXPECT_TRUE(Inventry().Dimed->activeSelf());
}

TEST_F(InventoryScreenTest, TheWindowShowsTheItemAndItsCoolTimeInItsShortestForm) {
  LaunchWith(2, 0, {}, {{0, 3}, {4, 9}});  // item 4: rarity 4, cool time 1.5
  OpenScreen();
  InventoryRow(1)->ButtonListener();
  items::itemslot_text& window = *Inventry().Itemwindow;
  EXPECT_EQ(window.NameText->text(), "Item 4");
  EXPECT_EQ(window.ExplanatoryText->text(), "About item 4");
  EXPECT_EQ(window.CoolTimeText->text(), "1.5");
  EXPECT_EQ(window.ItemCount->text(), "9");
  // Rarity 4 turns on both effects and rarity 0 neither. The window is reused for the second item
  // without being closed, so effects left over from the first would show up below.
  EXPECT_TRUE(window.fxGlow->activeSelf());
  EXPECT_TRUE(window.fxStar->activeSelf());
  Frames(30);
  // By now the opening animation has finished, so the window must stand at full size.
  EXPECT_NEAR(window.transform().localScale().x, 1.0f, 1e-5);

  InventoryRow(0)->ButtonListener();  // cool time 0.5, rarity 0
  EXPECT_EQ(window.CoolTimeText->text(), "0.5");
  EXPECT_FALSE(window.fxGlow->activeSelf());
  EXPECT_FALSE(window.fxStar->activeSelf());
}

TEST_F(InventoryScreenTest, ClosingAndReopeningAtOnceLeavesTheWindowOpen) {
  LaunchWith(2, 0, {}, {{0, 3}});
  OpenScreen();
  InventoryRow(0)->ButtonListener();
  Frames(30);
  screen.closeWindow->Press();
  EXPECT_FALSE(Inventry().Dimed->activeSelf());
  // Five frames are too few for the closing animation, which other tests give 30. If it ran on
  // after the reopening, its end would hide the window again.
  Frames(5);
  InventoryRow(0)->ButtonListener();  // before the closing tween is over
  Frames(30);
  EXPECT_TRUE(WindowShown());
  EXPECT_NEAR(Inventry().Itemwindow->transform().localScale().x, 1.0f, 1e-5);
}

TEST_F(InventoryScreenTest, TakingOutASlotsItemMovesTheLaterItemsLeft) {
  LaunchWith(4, 0, {{0, 1}, {1, 2}, {2, 3}});
  OpenScreen();
  // Slot 0 is the hardest case, as both later items have to move: items 1 and 2 go to slots 0 and
  // 1 and take their counts 2 and 3 with them.
  screen.deckSlots[0]->Press();
  EXPECT_TRUE(WindowShown());
  EXPECT_TRUE(Shown(screen.takeOut));
  EXPECT_FALSE(Shown(screen.equip));
  EXPECT_EQ(Inventry().Itemwindow->ItemCount->text(), "1");
  screen.takeOut->Press();
  EXPECT_EQ(store->Deck, (std::vector<items::ItemRef>{Item(1), Item(2)}));
  EXPECT_EQ(store->DeckItemsCount, (std::vector<int>{2, 3}));
  EXPECT_EQ(store->Inventry.size(), 3u) << "taken out of the deck, still owned";
  EXPECT_EQ(DeckCountShown(0), "2");
  EXPECT_EQ(DeckCountShown(1), "3");
  // Slot 2 has lost its item but is still unlocked, so the view is hidden while the frame stays.
  EXPECT_FALSE(ViewShown(2));
  EXPECT_TRUE(FrameShown(2));
}

TEST_F(InventoryScreenTest, AnItemFiredInARunShowsOneLessOnItsSlotAndItsRow) {
  LaunchWith(2, 0, {{2, 4}});
  OpenScreen();
  EXPECT_EQ(DeckCountShown(0), "4");
  EXPECT_EQ(InventoryRow(0)->ItemCount->text(), "4");

  // The argument is a deck position, here the one holding item 2. The use must lower the count in
  // the deck and in the inventory alike, from 4 to 3.
  store->UseItem(0);  // what the run's item bar does when the item fires
  Visit();            // back in the lobby
  OpenScreen();
  EXPECT_EQ(DeckCountShown(0), "3");
  EXPECT_EQ(InventoryRow(0)->ItemCount->text(), "3");
}

TEST_F(InventoryScreenTest, TappingTheSecondOfThreeRowsOpensItsEntryAndLogsIt) {
  // The items' ids differ from the row numbers after row 0, so a mix-up of the two would open the
  // wrong item: row 1 holds item 3, not item 1.
  LaunchWith(1, 0, {}, {{0, 2}, {3, 5}, {5, 1}});
  OpenScreen();
  ASSERT_EQ(screen.inventoryList->rowCount(), 3);
  EXPECT_EQ(InventoryRow(0)->ItemCount->text(), "2");
  EXPECT_EQ(InventoryRow(1)->ItemCount->text(), "5");
  EXPECT_EQ(InventoryRow(2)->ItemCount->text(), "1");
  // Drops what opening the screen logged, so the line looked for below can only come from the tap.
  engine::Log::ClearCaptured();
  InventoryRow(1)->ButtonListener();
  EXPECT_TRUE(engine::Log::Contains("Index : 1, Name : Item 3, Count : 5"));
  EXPECT_EQ(Inventry().winItem, Item(3));
  EXPECT_EQ(Inventry().winItemCount, 5);
}

TEST_F(InventoryScreenTest, OpeningTheScreenShowsItemsBoughtSinceTheLastOpening) {
  LaunchWith(1, 0, {}, {{0, 2}});
  OpenScreen();
  // Both kinds of purchase are covered: item 5 is new and adds a row, while item 0 is already
  // owned and goes from 2 to 3 in its row.
  store->GetItem(Item(5));
  store->GetItem(Item(0));
  screen.screen->SetActive(false);
  OpenScreen();
  ASSERT_EQ(screen.inventoryList->rowCount(), 2);
  EXPECT_EQ(InventoryRow(0)->ItemCount->text(), "3");
  EXPECT_EQ(InventoryRow(1)->Name->text(), "Item 5");
}

TEST_F(InventoryScreenTest, AFingerOpensARowEquipsItOpensTheSlotAndTakesItOut) {
  LaunchWith(2, 0, {{0, 2}}, {{5, 4}});
  OpenScreen();
  Frames(30);  // the screen's list laid out
  // Tap() acts through the object on the screen, whereas ButtonListener() and Press() call the
  // handler directly. This test therefore also needs each target to be in place and uncovered,
  // hence the frames between the taps.
  Tap(InventoryRow(1)->gameObject());
  ASSERT_TRUE(WindowShown());
  Frames(30);
  Tap(screen.equip->gameObject());
  EXPECT_EQ(store->Deck, (std::vector<items::ItemRef>{Item(0), Item(5)}));
  Frames(30);
  EXPECT_FALSE(WindowShown());
  Tap(screen.deckSlots[1]->gameObject());
  ASSERT_TRUE(WindowShown());
  EXPECT_TRUE(Shown(screen.takeOut));
  Frames(30);
  Tap(screen.takeOut->gameObject());
  EXPECT_EQ(store->Deck, (std::vector<items::ItemRef>{Item(0)}));
}

TEST_F(InventoryScreenTest, WhileTheWindowIsOpenTheDimmerKeepsTapsFromTheScreenBehind) {
  LaunchWith(2, 0, {{0, 2}}, {{5, 4}});
  OpenScreen();
  Frames(30);
  Tap(InventoryRow(1)->gameObject());
  Frames(30);
  ASSERT_TRUE(WindowShown());
  Tap(screen.addSlot1->gameObject());  // behind the dimmer, outside the window
  // The profile has no gems, so a tap that reached the button would have left "Not enough gems!!"
  // here. An empty list shows that the dimmer took it.
  EXPECT_TRUE(lobby->messages.empty());
}

// ---- an edit is never lost ----

struct Leaving {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  // A plain function pointer, which the lambdas below convert to because they capture nothing.
  // They reach the running test through the argument, and can use only public members of
  // LobbyItemsTest.
  void (*leave)(LobbyItemsTest&);
};

// Runs one equip through each way of leaving the screen, with the way out as the parameter.
class DeckEditSavedTest : public InventoryScreenTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(DeckEditSavedTest, AnEquipReachesTheFileWithoutARunStarting) {
  LaunchWith(3, 0, {{0, 1}}, {{4, 2}});
  OpenScreen();
  InventoryRow(1)->ButtonListener();
  screen.equip->Press();
  // Makes sure the edit is still unsaved at this point. Otherwise the file could already hold it,
  // and the test would pass whatever leave() did.
  ASSERT_TRUE(Inventry().deckEditUnsaved());
  GetParam().leave(*this);

  // The deck is read back after a new launch, so the expectations see what was saved and not what
  // the old store held in memory.
  Launch();
  EXPECT_EQ(store->Deck, (std::vector<items::ItemRef>{Item(0), Item(4)}));
  EXPECT_EQ(store->DeckItemsCount, (std::vector<int>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, DeckEditSavedTest,
    ::testing::Values(
        Leaving{"TheScreenCloses", [](LobbyItemsTest& t) { t.screen.screen->SetActive(false); }},
        Leaving{"TheLobbyEnds",
                [](LobbyItemsTest& t) {
                  t.Frames(1);
                  engine::Engine::Current().Destroy(*t.canvas);
                  t.Frames(1);
                }},
        Leaving{"TheGameIsAskedToQuit",
                [](LobbyItemsTest& t) {
                  // The request goes in as scripted input, and the frame after it lets the game
                  // respond before the test launches again.
                  engine::Engine::Current().Service<engine::InputSystem>().script().RequestQuit();
                  t.Frames(1);
                }},
        Leaving{"TheGameLosesFocus",
                [](LobbyItemsTest& t) {
                  engine::Engine::Current().Service<engine::InputSystem>().script().LoseFocus();
                  t.Frames(1);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
