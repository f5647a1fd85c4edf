// Deck and inventory operations keep the parallel lists in step, and the two that save do save.

#include <gtest/gtest.h>

#include "data/save_records.h"
#include "profile_fixture.h"

namespace {

class ItemListsTest : public test_support::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    store_ = &Start();
    engine::Log::ClearCaptured();
  }
  // Equips what the inventory holds, as the deck editor does: the deck count is the inventory count.
  void Own(int id, int count, bool equipped) {
    store_->Inventry.push_back(Item(id));
    store_->InventryItemsCount.push_back(count);
    if (!equipped) return;
    store_->Deck.push_back(Item(id));
    store_->DeckItemsCount.push_back(count);
  }
  // A slot is an item and its count at the same index, so the paired lists must have equal
  // lengths. Every equipped item must also be owned, and an entry whose count reaches zero has to
  // be removed, not kept at 0.
  void ExpectInvariants() const {
    ASSERT_EQ(store_->Deck.size(), store_->DeckItemsCount.size());
    ASSERT_EQ(store_->Inventry.size(), store_->InventryItemsCount.size());
    for (const auto& item : store_->Deck)
      EXPECT_NE(std::find(store_->Inventry.begin(), store_->Inventry.end(), item), store_->Inventry.end());
    for (int count : store_->DeckItemsCount) EXPECT_GT(count, 0);
    for (int count : store_->InventryItemsCount) EXPECT_GT(count, 0);
  }
  // What the items file holds now, read back through a restart.
  data::DataManeger& Restart() { return Start(); }

  // Set once in SetUp and not updated by Restart, so after a restart the tests go on with the
  // reference it returns.
  data::DataManeger* store_ = nullptr;
};

TEST_F(ItemListsTest, UsingTheLastUseRemovesTheSlotAndTheLastPieceTheItem) {
  Own(0, 2, true);
  Own(1, 1, true);
  // The argument is a position in the deck, not an item id. Slot 1 holds Item(1) with one use
  // left, so this use empties the slot and takes the item out of the inventory too.
  store_->UseItem(1);
  EXPECT_EQ(store_->Deck, std::vector<items::ItemRef>{Item(0)});
  EXPECT_EQ(store_->Inventry, std::vector<items::ItemRef>{Item(0)});
  ExpectInvariants();
  store_->UseItem(0);
  EXPECT_EQ(store_->DeckItemsCount, std::vector<int>{1});
  EXPECT_EQ(store_->InventryItemsCount, std::vector<int>{1});
  store_->UseItem(0);
  EXPECT_TRUE(store_->Deck.empty());
  EXPECT_TRUE(store_->Inventry.empty());
  ExpectInvariants();
  EXPECT_TRUE(Restart().Inventry.empty()) << "each use saved the items record";
}

TEST_F(ItemListsTest, UseItemOutsideTheDeckChangesNothing) {
  Own(0, 2, true);
  // One slot is equipped, so 0 is the only valid position and 1 is the first one past the end.
  for (int n : {-1, 1, 5}) {
    engine::Log::ClearCaptured();
    store_->UseItem(n);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1) << n;
  }
  EXPECT_EQ(store_->DeckItemsCount, std::vector<int>{2});
  EXPECT_EQ(store_->InventryItemsCount, std::vector<int>{2});
}

TEST_F(ItemListsTest, GettingAnEquippedItemRaisesBothCountsAndSavesItemsAndStars) {
  Own(2, 1, true);
  // Brings the balance to exactly 40 whatever the store started with, so the value read after the
  // restart is known.
  store_->AddCoin(-store_->GetCoin() + 40);
  // Item(2) is owned and equipped, so its count goes from 1 to 2 in both lists. Item(0) is new: it
  // joins the end of the inventory with count 1 and is not equipped.
  store_->GetItem(Item(2));
  store_->GetItem(Item(0));
  EXPECT_EQ(store_->DeckItemsCount, std::vector<int>{2});
  EXPECT_EQ(store_->Inventry, (std::vector<items::ItemRef>{Item(2), Item(0)}));
  EXPECT_EQ(store_->InventryItemsCount, (std::vector<int>{2, 1}));
  ExpectInvariants();
  EXPECT_TRUE(engine::Log::Contains("Saved StarsData!"));
  data::DataManeger& after = Restart();
  EXPECT_EQ(after.InventryItemsCount, (std::vector<int>{2, 1}));
  EXPECT_EQ(after.DeckItemsCount, std::vector<int>{2});
  EXPECT_EQ(after.GetCoin(), 40);
}

TEST_F(ItemListsTest, DeckForTheRunHasOneEntryPerSlotInDeckOrder) {
  {
    const auto [rarity, frame, icon, coolTime, count, ability, duration] = store_->GetDeckinGame();
    EXPECT_TRUE(rarity.empty() && frame.empty() && icon.empty() && coolTime.empty() && count.empty() &&
                ability.empty() && duration.empty());
  }
  Own(2, 3, true);
  Own(0, 1, true);
  auto lists = store_->GetDeckinGame();
  // Binds to the tuple instead of copying it, so count names the same vector that std::get<4>
  // changes below.
  const auto& [rarity, frame, icon, coolTime, count, ability, duration] = lists;
  // Item(2) was equipped first, so its values lead in every list; catalogue order would give 0
  // before 4.
  EXPECT_EQ(rarity, (std::vector<int>{4, 0}));
  EXPECT_EQ(ability, (std::vector<int>{7, 1}));
  EXPECT_EQ(count, (std::vector<int>{3, 1}));
  EXPECT_EQ(coolTime, (std::vector<float>{1.5f, 1.5f}));
  EXPECT_EQ(duration, (std::vector<float>{8.0f, 8.0f}));
  EXPECT_EQ(icon[0], Item(2)->GetIcon());
  EXPECT_EQ(frame[1], Item(0)->GetFrameImage());
  std::get<4>(lists)[0] = 99;
  EXPECT_EQ(store_->DeckItemsCount[0], 3) << "the lists are copies";
}

TEST_F(ItemListsTest, IdsArePositionsInTheCatalogueComparedByIdentity) {
  const items::ItemRef twin = test_support::MakeItem("Magnet", 1, 0);  // same values, another definition
  // Item(0) stands at positions 0 and 2. Looking up its id gives the first, 0, while both ids 0
  // and 2 lead back to it.
  store_->AllItemList = {Item(0), Item(1), Item(0)};
  EXPECT_EQ(store_->TItemsToItemID({Item(0), Item(1), twin, Item(2)}), (std::vector<int>{0, 1, -1, -1}));
  EXPECT_EQ(store_->IDToItemsList({2, 0}), (std::vector<items::ItemRef>{Item(0), Item(0)}));
  EXPECT_TRUE(store_->IDToItemsList({}).empty());
  // Three entries make 0 to 2 the valid ids, and -1 and 3 are the nearest on either side. One bad
  // id fails the whole call, even after a good one.
  for (int bad : {-1, 3}) EXPECT_THROW((void)store_->IDToItemsList({0, bad}), std::out_of_range) << bad;
}

// The ids are looked up, not searched for: the look-up must follow a catalogue changed between calls.
TEST_F(ItemListsTest, IdsFollowACatalogueChangedBetweenLookUps) {
  store_->AllItemList = {Item(0), Item(1), Item(2)};
  EXPECT_EQ(store_->TItemsToItemID({Item(2), Item(0)}), (std::vector<int>{2, 0}));
  store_->AllItemList = {Item(2), Item(0)};  // reordered and shorter
  EXPECT_EQ(store_->TItemsToItemID({Item(2), Item(0), Item(1)}), (std::vector<int>{0, 1, -1}));
  // The length stays 2 here, so a look-up table rebuilt only when the size changes would still
  // find Item(0) at position 1.
  store_->AllItemList[1] = Item(1);  // replaced in place
  EXPECT_EQ(store_->TItemsToItemID({Item(0), Item(1)}), (std::vector<int>{-1, 1}));
  store_->AllItemList.push_back(Item(0));  // added at the end
  // The catalogue is now Item(2), Item(1), Item(0), which puts Item(0) at 2. A null reference is
  // answered with -1 like any item that is not listed.
  EXPECT_EQ(store_->TItemsToItemID({Item(0), nullptr}), (std::vector<int>{2, -1}));
}

// An item outside the catalogue has no id, so it is kept out of the file rather than written as -1.
TEST_F(ItemListsTest, SavingLeavesOutItemsWithoutAnId) {
  // Never added to AllItemList, so it has no id, though it sits in both lists with a count like
  // any other item.
  const items::ItemRef stray = test_support::MakeItem("Stray", 3, 1);
  Own(1, 2, true);
  store_->Inventry.push_back(stray);
  store_->InventryItemsCount.push_back(5);
  store_->Deck.push_back(stray);
  store_->DeckItemsCount.push_back(5);
  // Saving has to skip the stray in the inventory and in the deck while Item(1) beside it is still
  // written.
  store_->SaveItemsData();
  EXPECT_TRUE(engine::Log::Contains("not in the catalogue is not saved"));
  data::DataManeger& after = Restart();
  EXPECT_EQ(after.Inventry, std::vector<items::ItemRef>{Item(1)});
  EXPECT_EQ(after.Deck, std::vector<items::ItemRef>{Item(1)});
  // The log has not been cleared since the save, so this covers both the writing and the loading
  // after the restart.
  EXPECT_FALSE(engine::Log::Contains("item id -1"));
}

}  // namespace
