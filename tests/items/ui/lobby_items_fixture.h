#pragma once
// The lobby's item views over a real profile store: the item screen and the shop list as the lobby
// builds them (item_screen_ui.h), a stand-in lobby that keeps the bottom messages, and helpers to own
// and equip items, open the screen and read what the views show.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/profile_fixture.h"
#include "engine/core/behaviour.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_builders.h"
#include "items/item_pictures.h"
#include "items/ui/item_cell.h"
#include "items/ui/item_screen_ui.h"
#include "items/ui/item_slot.h"

namespace test_support {

class MessageLobby : public engine::Behaviour {
 public:
  void BottomMessage(std::string text) { messages.push_back(std::move(text)); }
  [[nodiscard]] const engine::Operations& operations() const override {
    static const engine::Operations table{{"BottomMessage", engine::Op(&MessageLobby::BottomMessage)}};
    return table;
  }
  std::vector<std::string> messages;
};

class LobbyItemsTest : public ProfileTest {
 public:
  // A catalogue of `n` items: rarity i % 5, price 100 × (i + 1), cool time 0.5 + i / 4.
  void UseCatalogue(int n) {
    std::vector<items::ItemRef> list;
    for (int i = 0; i < n; ++i) {
      list.push_back(std::make_shared<const items::Items>(
          1 + i % 7, items::ItemPicture{"magnet", {200, 80, 40}, {40, 40, 60}, {255, 255, 255}},
          items::ItemPicture{"circle", {60, 70, 90}, {20, 20, 30}, {200, 200, 255}}, i % 5, "Item " + std::to_string(i),
          "About item " + std::to_string(i), 100 * (i + 1), 0.5f + static_cast<float>(i) / 4.0f, 6.0f));
    }
    catalogue_ = items::ItemDataBase(std::move(list));
  }

  // A new process over the same data folder, then the lobby's item views as a new lobby visit.
  data::DataManeger& Launch() {
    store = &Start();
    canvas = nullptr;  // went with the old engine
    Visit();
    return *store;
  }
  // The lobby scene's views, built afresh (a new lobby visit) over the store as it is.
  void Visit() {
    if (canvas != nullptr) engine_->Destroy(*canvas);
    engine_->Service<engine::render::RenderSystem>().SetTargetSize({540, 960});
    canvas = &engine::ui::MakeCanvas(*engine_, "LobbyCanvas");
    lobby = &engine_->CreateObject("LobbyManeger").AddComponent<MessageLobby>();
    engine::GameObject& shopPanel = engine::ui::MakeGroup(*canvas, "ShopPanel");
    engine::ui::RectOf(shopPanel).SetStretch(40, 200, 40, 300);
    shop = items::BuildShopList(shopPanel);
    screen = items::BuildItemScreen(*canvas, engine::Ref<engine::Behaviour>(*lobby));  // drawn over the shop
    Frames(1);
  }

  void Own(int id, int count, bool equipped) {
    store->Inventry.push_back(Item(id));
    store->InventryItemsCount.push_back(count);
    if (equipped) {
      store->Deck.push_back(Item(id));
      store->DeckItemsCount.push_back(count);
    }
  }

  // Shows the item screen as the lobby's items button does.
  void OpenScreen() {
    screen.screen->SetActive(true);
    screen.inventry->OpenWin();
    Frames(2);
  }

  // A finger's tap (down in one frame, up in the next) on the middle of the element on screen.
  void Tap(engine::GameObject& element) {
    const engine::ui::Rect r = engine::ui::RectOf(element).worldRect();
    engine::ScriptedInputSource& finger = engine_->Service<engine::InputSystem>().script();
    finger.PressPointer({r.x + r.width * 0.5f, r.y + r.height * 0.5f}, engine::PointerDevice::Touch);
    Frames(1);
    finger.ReleasePointer(engine::PointerDevice::Touch);
    Frames(1);
  }

  void Frames(int n, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine_->Frame(seconds);
  }

  [[nodiscard]] items::InventryMneger& Inventry() const { return *screen.inventry; }
  [[nodiscard]] items::ItemSlot_Sc& DeckView(int i) const { return *Inventry().AllDeckSlots.at(static_cast<size_t>(i)); }
  [[nodiscard]] bool FrameShown(int i) const { return DeckView(i).transform().parent()->gameObject().activeSelf(); }
  [[nodiscard]] bool ViewShown(int i) const { return DeckView(i).gameObject().activeSelf(); }
  [[nodiscard]] std::string DeckCountShown(int i) const { return DeckView(i).ItemCount->text(); }
  [[nodiscard]] items::Cell* InventoryRow(int row) const { return RowOf(*screen.inventoryList, row); }
  [[nodiscard]] items::Cell* ShopRow(int row) const { return RowOf(*shop.list, row); }
  [[nodiscard]] static items::Cell* RowOf(const engine::ui::RecyclingList& list, int row) {
    engine::GameObject* cell = list.CellForRow(row);
    return cell != nullptr ? cell->GetComponent<items::Cell>() : nullptr;
  }
  [[nodiscard]] bool WindowShown() const { return Inventry().Itemwindow->gameObject().activeSelf(); }
  [[nodiscard]] bool Shown(const engine::ui::Button* button) const { return button->gameObject().activeSelf(); }

  data::DataManeger* store = nullptr;
  engine::GameObject* canvas = nullptr;
  MessageLobby* lobby = nullptr;
  items::ItemScreenUi screen;
  items::ShopListUi shop;
};

}  // namespace test_support
