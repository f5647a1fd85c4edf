// The autoplay bot's round in the shop and on the item screen: what it buys, that it equips it, that it
// unlocks a slot with 15 gems, and that it ends with the screens closed.

#include "lobby/shopping_autoplay.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_builders.h"
#include "items/ui/lobby_items_fixture.h"

namespace {

class ShoppingAutoplayTest : public test_support::LobbyItemsTest {
 protected:
  void SetUp() override {
    LobbyItemsTest::SetUp();
    UseCatalogue(4);  // prices 100, 200, 300, 400
  }
  // A lobby visit with buttons that open and close the shop and the item screen as the lobby's do.
  void LaunchWith(int coins, int gems) {
    store = &Start();
    store->AddCoin(coins);
    store->AddGem(gems);
    canvas = nullptr;
    Visit();
    engine::GameObject& shopPanel = shop.list->gameObject().transform().parent()->gameObject();
    shopPanel.SetActive(false);
    engine::Ref<engine::GameObject> shopRef(shopPanel), screenRef(*screen.screen);
    engine::Ref<items::InventryMneger> inventry(*screen.inventry);
    // The bot taps: the stand-ins of the lobby's buttons sit apart, in a row along the bottom edge.
    float x = 0.0f;
    auto button = [&](const char* name, std::function<void()> click) {
      engine::ui::Button& b = engine::ui::MakeButton(*canvas, name, name);
      engine::ui::RectOf(b.gameObject()).SetFixed({0.0f, 0.0f}, {x, 0.0f}, {120.0f, 60.0f});
      x += 140.0f;
      b.onClick.AddListener(b, std::move(click));
      return engine::Ref<engine::ui::Button>(b);
    };
    bot = &engine_->CreateObject("Bot").AddComponent<lobby::ShoppingAutoplay>();
    bot->shop = *shop.shop;
    bot->inventry = *screen.inventry;
    bot->equip = *screen.equip;
    bot->closeWindow = *screen.closeWindow;
    bot->openShop = button("Shop", [shopRef] { shopRef->SetActive(true); });
    bot->closeShop = button("CloseShop", [shopRef] { shopRef->SetActive(false); });
    bot->openItems = button("Items", [screenRef, inventry] {
      screenRef->SetActive(true);
      inventry->OpenWin();
    });
    screen.close->onClick.AddListener(*screen.close, [screenRef] { screenRef->SetActive(false); });
    bot->closeItems = *screen.close;
  }
  void PlayRound() {
    bot->Begin();
    for (int i = 0; i < 600 && !bot->done(); ++i) Frames(1);
    ASSERT_TRUE(bot->done());
  }
  lobby::ShoppingAutoplay* bot = nullptr;
};

TEST_F(ShoppingAutoplayTest, ItBuysTheDearestNewItemForHalfItsCoinsUnlocksASlotAndEquipsIt) {
  LaunchWith(700, 15);
  Own(0, 2, true);
  PlayRound();  // 400 is more than half of 700: item 2 at 300
  EXPECT_EQ(store->GetCoin(), 400);
  EXPECT_EQ(store->DeckSize, 2);
  EXPECT_EQ(store->GetGem(), 0);
  EXPECT_EQ(store->Deck, (std::vector<items::ItemRef>{Item(0), Item(2)}));
  EXPECT_EQ(store->DeckItemsCount, (std::vector<int>{2, 1}));
  EXPECT_FALSE(screen.screen->activeSelf());
  EXPECT_FALSE(shop.list->gameObject().activeInHierarchy());

  Launch();  // all of it saved
  EXPECT_EQ(store->Deck, (std::vector<items::ItemRef>{Item(0), Item(2)}));
  EXPECT_EQ(store->DeckSize, 2);
}

TEST_F(ShoppingAutoplayTest, WithEverythingOwnedItBuysMoreOfTheCheapest) {
  LaunchWith(150, 14);
  for (int id = 0; id < 4; ++id) Own(id, 1, id == 0);
  PlayRound();
  EXPECT_EQ(store->GetCoin(), 50);
  EXPECT_EQ(store->DeckItemsCount, (std::vector<int>{2}));
  EXPECT_EQ(store->InventryItemsCount, (std::vector<int>{2, 1, 1, 1}));
  EXPECT_EQ(store->DeckSize, 1) << "14 gems buy no slot";
}

TEST_F(ShoppingAutoplayTest, WithoutCoinsForAnythingItBuysNothingAndStillFinishes) {
  LaunchWith(50, 0);
  PlayRound();
  EXPECT_EQ(store->GetCoin(), 50);
  EXPECT_TRUE(store->Inventry.empty());
  EXPECT_FALSE(screen.screen->activeSelf());
}

}  // namespace
