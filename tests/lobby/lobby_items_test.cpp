// The meta-game's loop in the real lobby and game scenes: an item bought in the shop for coins, equipped
// on the item screen, a second deck slot bought for 15 gems, a run started with that deck in its item
// bar, and after a restart the deck, the slots and the counts as the player left them.

#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "engine/ui/recycling_list.h"
#include "items/ui/inventry_manager.h"
#include "items/ui/item_bar.h"
#include "items/ui/item_cell.h"
#include "lobby_fixture.h"
#include "scenes/game_scene.h"

namespace lobby_test {
namespace {

class LobbyItemsTest : public LobbyTest {
 protected:
  // The lobby's own button at `path` under the lobby's screen.
  engine::ui::Button& ButtonAt(const char* path) {
    engine::GameObject* canvas = engine_->Find("LobbyCanvas");
    engine::Transform* found = canvas != nullptr ? canvas->transform().Find(path) : nullptr;
    EXPECT_NE(found, nullptr) << path;
    return *found->gameObject().GetComponent<engine::ui::Button>();
  }
  // The cell showing `row` of the list on the object tagged `tag` (shown).
  items::Cell& Row(const char* tag, int row) {
    engine::GameObject* list = engine_->FindWithTag(tag);
    EXPECT_NE(list, nullptr) << tag;
    engine::GameObject* cell = list->GetComponent<engine::ui::RecyclingList>()->CellForRow(row);
    EXPECT_NE(cell, nullptr) << tag << " row " << row;
    return *cell->GetComponent<items::Cell>();
  }
  void Press(engine::ui::Button& button) {
    ASSERT_TRUE(button.gameObject().activeInHierarchy() && button.interactable()) << button.gameObject().name();
    button.Press();
    Frames(40);  // windows settle
  }
};

TEST_F(LobbyItemsTest, BoughtEquippedAndASecondSlotThenARunWithThatDeckAndARestartKeepsIt) {
  OpenReady();
  engine_->RegisterScene("NewGame", scenes::BuildNewGame);
  store->AddCoin(100);  // exactly the Magnet's price
  store->AddGem(15);
  Frames(100);

  Press(ButtonAt("左下/ShopButton"));
  Press(*Row("ShopManager", 0).BuyButton);
  EXPECT_EQ(store->GetCoin(), 0);
  Frames(1);
  EXPECT_FALSE(Row("ShopManager", 1).BuyButton->interactable());
  Press(*lobby->ShopPanel->transform().Find("Close")->gameObject().GetComponent<engine::ui::Button>());

  Press(ButtonAt("左下/ItemsButton"));
  Press(*Row("InventryManeger", 0).gameObject().GetComponent<engine::ui::Button>());
  auto* inventry = engine_->FindWithTag("InventryManeger")->GetComponent<items::InventryMneger>();
  Press(*inventry->EquipButton->GetComponent<engine::ui::Button>());
  Press(*inventry->AddSlotButton1->GetComponent<engine::ui::Button>());
  EXPECT_EQ(lobby->BottomText->text(), "Increased deck slots!");
  EXPECT_EQ(store->GetGem(), 0);
  EXPECT_EQ(store->DeckSize, 2);

  Press(*lobby->GoButton);
  ASSERT_TRUE(RunUntil([&] { return InTheGame(); }));
  Frames(5);
  auto* bar = engine_->FindWithTag("ItemManeger")->GetComponent<items::ItemManeger>();
  EXPECT_EQ(bar->DeckSprite, (std::vector<items::ItemPicture>{Item(0)->GetIcon()}));
  EXPECT_EQ(bar->DeckCount, (std::vector<int>{1}));

  store = &Start();  // a restart
  EXPECT_EQ(store->DeckSize, 2);
  EXPECT_EQ(store->Deck, (std::vector<items::ItemRef>{Item(0)}));
  EXPECT_EQ(store->DeckItemsCount, (std::vector<int>{1}));
  EXPECT_EQ(store->Inventry, (std::vector<items::ItemRef>{Item(0)}));
  EXPECT_EQ(store->InventryItemsCount, (std::vector<int>{1}));
  EXPECT_EQ(store->GetCoin(), 0);
  EXPECT_EQ(store->GetGem(), 0);
}

}  // namespace
}  // namespace lobby_test
