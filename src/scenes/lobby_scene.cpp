#include "scenes/lobby_scene.h"

#include <glm/glm.hpp>

#include "engine/input/input_system.h"
#include "engine/ui/anchors.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_builders.h"
#include "lobby/first_lobby.h"
#include "lobby/lobby_autoplay.h"
#include "scenes/lunar_horizon.h"
#include "widgets/theme.h"
#include "widgets/widgets.h"

namespace scenes {

namespace {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;

lobby::FirstLobby& BuildLobbyScreen(engine::Engine& e) {
  GameObject& lobbyObject = e.CreateObject("LobbyManeger");
  lobby::FirstLobby& lobby = lobbyObject.AddComponent<lobby::FirstLobby>();

  GameObject& canvas = ui::MakeCanvas(e, "LobbyCanvas", 10);
  ui::Place(widgets::MakeText(canvas, "Title", "REGOLITH RUSH", 96, theme::kText, true), ui::Anchor::Top,
            {0.0f, -200.0f}, {1000.0f, 130.0f});

  // The profile card: four counters, one under the other.
  ui::Image& card = ui::MakePanel(canvas, "Profile", theme::kPanel, theme::kCardRadius);
  ui::Place(card, ui::Anchor::Top, {0.0f, -660.0f}, {920.0f, 620.0f});
  GameObject& c = card.gameObject();
  auto& rows = c.AddComponent<ui::VerticalStack>();
  rows.padding.top = 45;
  rows.spacing = 20;
  rows.crossAlign = ui::Align::Center;
  lobby.LevelText = widgets::MakeCaptionedCounter(c, "Level", "LEVEL", theme::kAccent).value;
  lobby.CoinText = widgets::MakeCaptionedCounter(c, "Coins", "COINS", theme::kGold).value;
  lobby.GemText = widgets::MakeCaptionedCounter(c, "Gems", "GEMS", theme::kGem).value;
  lobby.TextEnergy = widgets::MakeCaptionedCounter(c, "Energy", "ENERGY", theme::kEnergy).value;

  ui::Button& go = widgets::MakePrimaryButton(canvas, "GoButton", "GO");
  ui::Place(go, ui::Anchor::Bottom, {0.0f, 330.0f}, {620.0f, 190.0f});
  engine::Ref<lobby::FirstLobby> self(lobby);
  go.onClick.AddListener(lobby, [self] { self->GetGoButton(); });
  lobby.GoButton = go;
  ui::Place(widgets::MakeText(canvas, "GoCost", "one energy per run", 40, theme::kTextMuted), ui::Anchor::Bottom,
            {0.0f, 200.0f}, {900.0f, 60.0f});

  ui::Image& departing = ui::MakeImage(canvas, "DepartingPanel", glm::vec4(0.02f, 0.02f, 0.05f, 0.96f));
  ui::Place(departing, ui::Anchor::Stretch);
  ui::Place(widgets::MakeText(departing.gameObject(), "Text", "Departing...", 64, theme::kText), ui::Anchor::Center,
            {0.0f, 0.0f}, {900.0f, 100.0f});
  lobby.DepartingPanel = departing.gameObject();
  return lobby;
}

engine::SceneBuild Build(engine::Engine& e, bool autoplay) {
  e.Service<engine::InputSystem>();
  BuildLunarHorizon(e, {});
  co_yield 0.5f;
  lobby::FirstLobby& lobby = BuildLobbyScreen(e);
  if (autoplay) e.CreateObject("LobbyAutoplay").AddComponent<lobby::LobbyAutoplay>().lobby = lobby;
}

}  // namespace

engine::SceneBuild BuildLobby(engine::Engine& e) { return Build(e, false); }

engine::SceneBuild BuildLobbyWithAutoplay(engine::Engine& e) { return Build(e, true); }

void RegisterLobbyScene(engine::Engine& engine, const engine::CommandLine& options) {
  engine.RegisterScene("Lobby", options.autoplay ? BuildLobbyWithAutoplay : BuildLobby);
}

}  // namespace scenes
