// The lobby's item screen (deck editor): built into the windows layer, opened by the items button with
// the lobby's window motion over the lobby's dimmer (the inventory list rebuilt as it opens: OpenWin),
// closed by its own close control. With --autoplay the bot's shopping round is wired to it here.

#include "engine/ui/window.h"
#include "items/ui/item_screen_ui.h"
#include "lobby/lobby_autoplay.h"
#include "lobby/lobby_maneger.h"
#include "lobby/shopping_autoplay.h"
#include "scenes/lobby_scene_parts.h"
#include "widgets/window_tweens.h"

namespace scenes {

namespace {

namespace ui = engine::ui;

ui::Button* ButtonUnder(engine::GameObject* root, const char* path) {
  engine::Transform* found = root != nullptr ? root->transform().Find(path) : nullptr;
  return found != nullptr ? found->gameObject().GetComponent<ui::Button>() : nullptr;
}

}  // namespace

void BuildItemScreen(LobbyScreen& screen) {
  lobby::LobbyManeger& l = *screen.lobby;
  screen.itemScreen = items::BuildItemScreen(*screen.windows, engine::Ref<engine::Behaviour>(l));
  const items::ItemScreenUi& made = screen.itemScreen;
  made.screen->transform().SetLocalScale(glm::vec3(widgets::kWindowClosedScale, widgets::kWindowClosedScale, 0.0f));
  engine::Ref<engine::GameObject> window(*made.screen);
  engine::Ref<items::InventryMneger> inventry(*made.inventry);
  engine::Ref<lobby::LobbyManeger> self(l);
  if (screen.itemsButton != nullptr) {
    screen.itemsButton->onClick.AddListener(l, [window, inventry, self] {
      if (!window || !self) return;
      ui::OpenWindow(*window, widgets::kOpenWindow, self->Dimed.get());
      if (inventry) inventry->OpenWin();
    });
  }
  made.close->onClick.AddListener(l, [window, self] {
    if (window && self) ui::CloseWindow(*window, widgets::kCloseWindow, self->Dimed.get());
  });
}

void AttachShoppingAutoplay(const LobbyScreen& screen, lobby::LobbyAutoplay& hand) {
  lobby::ShoppingAutoplay& bot = hand.gameObject().AddComponent<lobby::ShoppingAutoplay>();
  const items::ItemScreenUi& items = screen.itemScreen;
  if (items.inventry != nullptr) bot.inventry = *items.inventry;
  bot.equip = items.equip;
  bot.closeWindow = items.closeWindow;
  bot.openItems = screen.itemsButton;
  bot.closeItems = items.close;
  if (screen.shop.shop != nullptr) bot.shop = *screen.shop.shop;
  bot.openShop = ButtonUnder(screen.canvas, "左下/ShopButton");
  bot.closeShop = ButtonUnder(screen.lobby->ShopPanel.get(), "Close");
  hand.shopping = bot;
}

}  // namespace scenes
