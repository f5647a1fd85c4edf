#pragma once
// The pieces the "Lobby" scene is built from, each in its own file, and the places where the lobby's
// later windows plug in.
//
//   lobby_world.cpp           the 3D scene: base, figure, ship, King decorations, camera
//   lobby_screen.cpp          the screen: corner groups with every button, Go, the message strip,
//                             the dimmer and its "Connecting…" note, the fade, the layer for windows
//   lobby_windows.cpp         settings, energy and shop windows; the "You are number one!" panel
//   lobby_ranking_windows.cpp the ranking and network-failure panels     } built into `windows`,
//   lobby_feedback_windows.cpp the feedback and present-code windows     } over the dimmer, wired
//   lobby_item_screen.cpp     the item screen (deck editor)              } to the LobbyManeger's
//   lobby_shop_list.cpp       the shop panel's list of items             } fields
//
// Every button is bound when the screen is built: ranking, feedback and present code to the
// LobbyManeger's OpenRanking, OpenFeedbackWin and OpenPresentWin (lobby_ranking.cpp and
// lobby_feedback.cpp fill those in); the items button is handed to BuildItemScreen, which binds it
// to whatever opens the item screen.

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "items/ui/item_screen_ui.h"

namespace lobby {
class LobbyAutoplay;
class LobbyManeger;
}

namespace scenes {

struct LobbyScreen {
  lobby::LobbyManeger* lobby = nullptr;
  engine::GameObject* canvas = nullptr;   // the lobby's screen (1080 x 1920 reference)
  engine::GameObject* windows = nullptr;  // full-screen layer over the dimmer: add windows here, in
                                          // the order they should draw (later over earlier)
  engine::ui::Button* itemsButton = nullptr;  // in 左下; opens the item screen (BuildItemScreen binds it)
  engine::GameObject* shopList = nullptr;     // the shop panel's list area, below its coin and gem labels
  engine::GameObject* settingsContent = nullptr;  // the settings window's column (a vertical stack)
  items::ItemScreenUi itemScreen;                 // made by BuildItemScreen
  items::ShopListUi shop;                         // made by BuildShopList
};

void BuildLobbyWorld(engine::Engine& engine, lobby::LobbyManeger& lobby);
LobbyScreen BuildLobbyScreen(engine::Engine& engine, lobby::LobbyManeger& lobby);
void BuildLobbyWindows(LobbyScreen& screen);

// The later windows' builders (each in its own file).
void BuildRankingWindows(LobbyScreen& screen);
void BuildFeedbackWindows(LobbyScreen& screen);
void BuildItemScreen(LobbyScreen& screen);
void BuildShopList(LobbyScreen& screen);
// The bot's round in the shop and on the item screen (--autoplay), run before it presses Go.
void AttachShoppingAutoplay(const LobbyScreen& screen, lobby::LobbyAutoplay& hand);

}  // namespace scenes
