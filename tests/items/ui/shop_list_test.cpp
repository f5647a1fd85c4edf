// The shop list and the list pieces it shares with the inventory: the catalogue in id order with its
// prices, the buy buttons' state from the coins, purchases, and cells reused while scrolling.

#include <gtest/gtest.h>

#include "engine/ui/ui_builders.h"
#include "lobby_items_fixture.h"

namespace {

using test_support::LobbyItemsTest;

class ShopListTest : public LobbyItemsTest {
 protected:
  // The coins are added before Visit builds the views, so the shop starts with the final amount.
  // Launch is not used because it builds them straight after starting the store.
  void LaunchWith(int catalogue, int coins) {
    UseCatalogue(catalogue);
    store = &Start();
    store->AddCoin(coins);
    Visit();
  }
  // Rows without a cell at the moment are skipped, so an index in the result equals the row only
  // while the list shows its rows from the top without a gap.
  [[nodiscard]] std::vector<bool> Buyable() const {
    std::vector<bool> usable;
    for (int row = 0; row < shop.list->rowCount(); ++row)
      if (items::Cell* cell = ShopRow(row)) usable.push_back(cell->BuyButton->interactable());
    return usable;
  }
  [[nodiscard]] static int StarsShown(const items::Cell& cell) {
    int n = 0;
    for (const auto& star : cell.StarActivie) n += star->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(ShopListTest, TheShopListsTheCatalogueInIdOrderWithItsPrices) {
  LaunchWith(4, 0);
  ASSERT_EQ(shop.list->rowCount(), 4);
  for (int row = 0; row < 4; ++row) {
    const items::Cell& cell = *ShopRow(row);
    EXPECT_EQ(cell.Name->text(), "Item " + std::to_string(row));
    EXPECT_EQ(cell.Explanatory->text(), "About item " + std::to_string(row));
    EXPECT_EQ(cell.Price->text(), std::to_string(100 * (row + 1)));
    EXPECT_EQ(cell.price, 100 * (row + 1));
    EXPECT_EQ(cell.Item->sprite, items::PictureSprite(Item(row)->GetIcon()));
    // The catalogue gives row i the rarity i % 5, which for these four rows is the row number
    // itself.
    EXPECT_EQ(StarsShown(cell), row);
  }
}

TEST_F(ShopListTest, APriceEqualToTheCoinsIsBuyableAndAfterItEveryDearerRowGreysOnTheNextFrame) {
  LaunchWith(5, 300);
  Frames(1);
  // The prices run from 100 to 500, so with 300 coins row 2 is just affordable and row 3, at 400,
  // is not.
  EXPECT_EQ(Buyable(), (std::vector<bool>{true, true, true, false, false}));
  ShopRow(2)->BuyButton->Press();
  EXPECT_EQ(store->GetCoin(), 0);
  Frames(1);
  EXPECT_EQ(Buyable(), std::vector<bool>(5, false));

  Launch();  // bought and paid for, both saved
  EXPECT_EQ(store->GetCoin(), 0);
  EXPECT_EQ(store->Inventry, (std::vector<items::ItemRef>{Item(2)}));
  EXPECT_EQ(store->InventryItemsCount, (std::vector<int>{1}));
}

TEST_F(ShopListTest, AFingerOnAGreyedBuyButtonBuysNothingAndOnAUsableOneBuys) {
  LaunchWith(5, 250);
  Frames(1);
  // Tap sends a touch through the input system, where a greyed button can turn it away; Press
  // would call the button directly. Row 2 costs 300 of the 250 coins, row 1 costs 200 and leaves
  // 50.
  Tap(ShopRow(2)->BuyButton->gameObject());
  EXPECT_EQ(store->GetCoin(), 250);
  Tap(ShopRow(1)->BuyButton->gameObject());
  EXPECT_EQ(store->GetCoin(), 50);
  EXPECT_EQ(store->Inventry, (std::vector<items::ItemRef>{Item(1)}));
}

TEST_F(ShopListTest, TwoTapsInOneFrameNeverTakeTheCoinsBelowZero) {
  LaunchWith(5, 300);
  Frames(1);
  // The first press spends all 300 coins. The buttons are not refreshed until the next frame, so
  // the purchase itself has to compare price and coins and turn down the other two presses.
  ShopRow(2)->BuyButton->Press();
  ShopRow(2)->BuyButton->Press();  // its state is a frame old: still usable
  ShopRow(0)->BuyButton->Press();
  EXPECT_EQ(store->GetCoin(), 0);
  EXPECT_EQ(store->Inventry, (std::vector<items::ItemRef>{Item(2)}));
  EXPECT_EQ(store->InventryItemsCount, (std::vector<int>{1}));
}

TEST_F(ShopListTest, BuyingAnEquippedItemRaisesBothCountsAndANewOneIsAppendedWithOne) {
  LaunchWith(4, 1000);
  // Item 1 is owned three times and equipped, item 3 is owned once and not equipped. This covers a
  // purchase that has to update two lists of counts.
  Own(1, 3, true);
  Own(3, 1, false);
  Frames(1);
  ShopRow(1)->BuyButton->Press();
  EXPECT_EQ(store->DeckItemsCount, (std::vector<int>{4}));
  EXPECT_EQ(store->InventryItemsCount, (std::vector<int>{4, 1}));
  Frames(1);
  ShopRow(0)->BuyButton->Press();
  // A new item goes to the end of the inventory, not to its place by id, which keeps the positions
  // of the existing counts valid.
  EXPECT_EQ(store->Inventry, (std::vector<items::ItemRef>{Item(1), Item(3), Item(0)}));
  EXPECT_EQ(store->InventryItemsCount, (std::vector<int>{4, 1, 1}));
  EXPECT_EQ(store->Deck, (std::vector<items::ItemRef>{Item(1)}));
  EXPECT_EQ(store->GetCoin(), 1000 - 200 - 100);
}

TEST_F(ShopListTest, AShopCellWithACountTextShowsZero) {
  LaunchWith(3, 0);
  // The inventory's template is used because it has a count text. The cell is then filled by hand
  // with the shop's own entry for row 2.
  engine::GameObject& cellObject = engine_->Instantiate(items::InventoryCellTemplate(), canvas);
  items::Cell& cell = *cellObject.GetComponent<items::Cell>();
  cell.ConfigureCell(shop.shop->scroller->_contactList.at(2), 2);
  EXPECT_EQ(cell.ItemCount->text(), "0");
  EXPECT_EQ(cell.Name->text(), "Item 2");
}

TEST_F(ShopListTest, AReusedCellHidesTheStarsAndEffectsOfItsFormerRow) {
  LaunchWith(40, 0);
  items::Cell* rare = ShopRow(4);  // rarity 4
  ASSERT_NE(rare, nullptr);
  ASSERT_EQ(StarsShown(*rare), 4);
  ASSERT_TRUE(rare->fxGlow->activeSelf() && rare->fxStar->activeSelf());
  const int madeBefore = shop.list->cellsMade();
  // Scrolls one row at a time until this very cell object is given another row. The limit of 40
  // ends the loop if that never happens.
  for (int top = 1; top < 40 && rare->_cellIndex == 4; ++top) {
    shop.list->ScrollToRow(top);
    Frames(1);
  }
  ASSERT_NE(rare->_cellIndex, 4) << "the cell was never reused";
  EXPECT_EQ(shop.list->cellsMade(), madeBefore) << "scrolling reuses cells";
  // Scroll on until the cell shows a rarity-1 row.
  for (int top = rare->_cellIndex; top < 40 && rare->_contactInfo.Rarity != 1; ++top) {
    // Rarity 1 comes up at rows 1, 6, 11 and so on, so the cell may have to pass through several
    // rows before it shows one.
    shop.list->ScrollToRow(top);
    Frames(1);
  }
  // The loop can also end by running out of rows, and the checks below would then describe the
  // wrong rarity.
  ASSERT_EQ(rare->_contactInfo.Rarity, 1);
  EXPECT_EQ(StarsShown(*rare), 1);
  EXPECT_TRUE(rare->StarActivie[0]->activeSelf());
  EXPECT_FALSE(rare->fxGlow->activeSelf());
  EXPECT_FALSE(rare->fxStar->activeSelf());
}

}  // namespace
