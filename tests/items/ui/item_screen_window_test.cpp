// The item screen and the shop list in a real window (run under xvfb-run), with the game's own
// catalogue: a new profile, a full ten-slot deck, the item window of a rarity-4 item, and the shop
// scrolled to its middle with the rows the coins do not cover greyed. Writes screenshots/items_*.png
// and shop_middle.png.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/paths.h"
#include "engine/render/frame_shot.h"
#include "engine/render/gles_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "engine/ui/ui_builders.h"
#include "items/item_catalogue.h"
#include "lobby_items_fixture.h"

namespace {

class ItemScreenWindowTest : public test_support::LobbyItemsTest {
 protected:
  void SetUp() override {
    LobbyItemsTest::SetUp();
    catalogue_ = items::LoadItemCatalogue(engine::Paths::AssetsFolder() + "/items.json");
    window.Open();
  }
  void TearDown() override {
    window.Close(engine_);
    LobbyItemsTest::TearDown();
  }
  void LaunchInWindow() {
    store = &Start();
    canvas = nullptr;
    window.DrawFrom(*engine_);
    Visit();
  }
  engine::render::Image Shoot(const std::string& name) { return window.Shoot(*engine_, 1.0f / 60.0f, name); }
  [[nodiscard]] int Greyed() const {
    int n = 0;
    for (int row = 0; row < shop.list->rowCount(); ++row)
      if (items::Cell* cell = ShopRow(row)) n += cell->BuyButton->interactable() ? 0 : 1;
    return n;
  }

  test_support::TestWindow window;
};

TEST_F(ItemScreenWindowTest, TheItemScreenTheItemWindowAndTheShopOnScreen) {
  LaunchInWindow();
  shop.list->gameObject().transform().parent()->gameObject().SetActive(false);
  OpenScreen();
  Shoot("items_new_profile.png");
  EXPECT_TRUE(Shown(screen.addSlot1));

  // A full deck of ten, and every item owned.
  store->DeckSize = 10;
  const int equipped[] = {11, 12, 14, 7, 8, 13, 5, 9, 10, 0};
  for (int id = 0; id < 15; ++id) Own(id, 1 + (id * 7) % 9, false);
  for (int id : equipped) {
    store->Deck.push_back(Item(id));
    store->DeckItemsCount.push_back(store->InventryItemsCount[static_cast<size_t>(id)]);
  }
  Visit();
  shop.list->gameObject().transform().parent()->gameObject().SetActive(false);
  OpenScreen();
  Frames(10);
  Shoot("items_full_deck.png");
  EXPECT_FALSE(Shown(screen.addSlot1));
  EXPECT_FALSE(Shown(screen.addSlot2));

  screen.inventoryList->ScrollToRow(9);
  Frames(2);
  ASSERT_NE(InventoryRow(11), nullptr);
  InventoryRow(11)->ButtonListener();  // Comet Dash, rarity 4, in the deck
  Frames(30);
  Shoot("items_window_rarity4.png");
  EXPECT_TRUE(Inventry().Itemwindow->fxGlow->activeSelf());

  // The shop, scrolled to its middle, with coins for the cheaper half.
  Visit();
  store->AddCoin(1500);
  engine::GameObject& panel = shop.list->gameObject().transform().parent()->gameObject();
  engine::ui::RectOf(panel).SetStretch(30, 60, 30, 300);
  Frames(2);
  shop.list->ScrollToRow(5);
  Frames(2);
  Shoot("shop_middle.png");
  EXPECT_GT(Greyed(), 0);
}

}  // namespace
