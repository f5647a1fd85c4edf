// The shop panel and the item screen in the real lobby, in a window (run under xvfb-run), with the
// game's own catalogue: the shop with a row the coins do not cover, and the item screen after a
// purchase. Writes screenshots/lobby_shop.png and lobby_items.png.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/paths.h"
#include "engine/render/frame_shot.h"
#include "engine/ui/recycling_list.h"
#include "items/item_catalogue.h"
#include "items/ui/item_cell.h"
#include "lobby_fixture.h"

namespace lobby_test {
namespace {

class LobbyItemsWindowTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    catalogue_ = items::LoadItemCatalogue(engine::Paths::AssetsFolder() + "/items.json");
    screen.Open();
  }
  void TearDown() override {
    screen.Close(engine_);
    LobbyTest::TearDown();
  }
  void OnEngine(engine::Engine& e) override { screen.DrawFrom(e); }
  void Shoot(const std::string& name) { (void)screen.Shoot(*engine_, kFrame, name); }
  engine::ui::Button& ButtonAt(const char* path) {
    return *engine_->Find("LobbyCanvas")->transform().Find(path)->gameObject().GetComponent<engine::ui::Button>();
  }

  test_support::TestWindow screen;
};

TEST_F(LobbyItemsWindowTest, TheShopAndTheItemScreenInTheLobby) {
  Open();
  ASSERT_TRUE(RunUntil([&] { return lobby->rankArrived(); }));
  store->AddCoin(2600);
  store->AddGem(20);
  Frames(100);
  // The first visit of the only player in the ranking: "You are number one!", closed first.
  if (engine::Transform* great = lobby->BeOneOanel->transform().Find("Card/Body/OkButton"))
    great->gameObject().GetComponent<engine::ui::Button>()->Press();

  ButtonAt("左下/ShopButton").Press();
  Frames(40);
  auto* list = engine_->FindWithTag("ShopManager")->GetComponent<engine::ui::RecyclingList>();
  list->ScrollToRow(4);
  Frames(2);
  Shoot("lobby_shop.png");
  list->CellForRow(7)->GetComponent<items::Cell>()->BuyButton->Press();  // Gravity Well, 2500
  list->ScrollToRow(0);
  Frames(2);
  list->CellForRow(0)->GetComponent<items::Cell>()->BuyButton->Press();  // Lunar Magnet, 300: greyed, 100 left
  EXPECT_EQ(store->GetCoin(), 100);
  lobby->ShopPanelClose();
  Frames(40);

  ButtonAt("左下/ItemsButton").Press();
  Frames(40);
  Shoot("lobby_items.png");
}

}  // namespace
}  // namespace lobby_test
