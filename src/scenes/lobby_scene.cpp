/*
 * Registers the lobby scene and builds it in stages, as a coroutine that pauses twice. The
 * controller comes first because the world, screen and window builders fill its fields.
 * BuildLobbyScreen then returns the LobbyScreen that the remaining builders share and extend.
 * Autoplay is attached last, since it looks up buttons those builders made.
 */
#include "scenes/lobby_scene.h"

#include "ads/lobby_reward_ad.h"
#include "content/music_player.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "lobby/lobby_autoplay.h"
#include "lobby/lobby_maneger.h"
#include "scenes/lobby_scene_parts.h"

namespace scenes {

namespace {

using engine::GameObject;

// A null root, a path that matches nothing or an object without a Button gives nullptr, so
// renaming an object in a builder leaves the bot without that button.
engine::ui::Button* ButtonAt(GameObject* root, const char* path) {
  engine::Transform* found = root != nullptr ? root->transform().Find(path) : nullptr;
  return found != nullptr ? found->gameObject().GetComponent<engine::ui::Button>() : nullptr;
}

void AttachAutoplay(engine::Engine& e, const LobbyScreen& screen) {
  lobby::LobbyAutoplay& hand = e.CreateObject("LobbyAutoplay").AddComponent<lobby::LobbyAutoplay>();
  lobby::LobbyManeger& l = *screen.lobby;
  hand.lobby = l;
  hand.energyButton = ButtonAt(screen.canvas, "右上/Energy/Plus");
  hand.watchButton = ButtonAt(l.EnergyWindow.get(), "Content/Column/WatchVideoButton");
  hand.closeEnergyButton = ButtonAt(l.EnergyWindow.get(), "Close");
  hand.rankingButton = ButtonAt(screen.canvas, "左下/RankingButton");
  hand.closeRankingButton = ButtonAt(l.RankingPanel.get(), "Close");
  hand.closeFailedButton = ButtonAt(l.NetworkFailedPanel.get(), "Content/OkButton");
  AttachShoppingAutoplay(screen, hand);
}

engine::SceneBuild Build(engine::Engine& e, bool autoplay) {
  e.Service<engine::InputSystem>();
  GameObject& lobbyObject = e.CreateObject("LobbyManeger");
  lobby::LobbyManeger& lobby = lobbyObject.AddComponent<lobby::LobbyManeger>();
  lobby.rewardAd = e.CreateObject("LobbyRewardAd").AddComponent<ads::LobbyRewardAd>();
  BuildLobbyWorld(e, lobby);
  // The game's music plays in the lobby too, on the mixer's BGM group that the settings panel turns.
  content::AddMusic(e.CreateObject("LobbyBGM"), content::MusicLoop::Lobby);
  co_yield 0.4f;

  // Held in the coroutine's frame, so it and its pointers last through the next pause.
  LobbyScreen screen = BuildLobbyScreen(e, lobby);
  BuildLobbyWindows(screen);
  co_yield 0.6f;
  BuildItemScreen(screen);
  BuildShopList(screen);
  BuildRankingWindows(screen);
  BuildFeedbackWindows(screen);
  if (autoplay) AttachAutoplay(e, screen);
}

}  // namespace

engine::SceneBuild BuildLobby(engine::Engine& e) { return Build(e, false); }

engine::SceneBuild BuildLobbyWithAutoplay(engine::Engine& e) { return Build(e, true); }

void RegisterLobbyScene(engine::Engine& engine, const engine::CommandLine& options) {
  // The choice is made once, at registration, between two functions of the same type that differ
  // only in the flag they pass to Build.
  engine.RegisterScene("Lobby", options.autoplay ? BuildLobbyWithAutoplay : BuildLobby);
}

}  // namespace scenes
