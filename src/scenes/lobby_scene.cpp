#include "scenes/lobby_scene.h"

#include <glm/glm.hpp>

#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "lobby/first_lobby.h"
#include "lobby/lobby_autoplay.h"
#include "widgets/theme.h"

namespace scenes {

namespace {

namespace r = engine::render;
namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;

void BuildHorizon(engine::Engine& e) {
  GameObject& camera = e.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({0.0f, 2.4f, -7.0f});
  camera.transform().SetLocalEulerAngles({8.0f, 0.0f, 0.0f});
  camera.AddComponent<r::Camera>().fieldOfView = 55.0f;
  GameObject& sun = e.CreateObject("Sun");
  sun.transform().SetLocalEulerAngles({35.0f, -25.0f, 0.0f});
  sun.AddComponent<r::Light>();
  auto regolith = std::make_shared<r::Material>();
  regolith->baseColor = glm::vec4(0.42f, 0.42f, 0.44f, 1.0f);
  GameObject& ground = e.CreateObject("Ground");
  ground.transform().SetPosition({0.0f, 0.0f, 40.0f});
  ground.AddComponent<r::MeshRenderer>(r::Mesh::Create(r::MakePlane({60.0f, 120.0f}, 4, 8)), regolith);
}

// A counter on the profile card: a round icon, a caption and the value.
ui::Text& Counter(GameObject& card, const char* name, const char* caption, glm::vec4 colour, float y) {
  GameObject& row = ui::MakeGroup(card, name);
  ui::RectOf(row).SetFixed({0.5f, 1.0f}, {0.0f, y}, {840.0f, 110.0f});
  ui::Image& icon = ui::MakeImage(row, "Icon", colour, card.engine().Service<ui::UiSystem>().DiscSprite());
  icon.raycastTarget = false;
  ui::RectOf(icon).SetFixed({0.0f, 0.5f}, {30.0f, 0.0f}, {72.0f, 72.0f});
  ui::Text& label = ui::MakeLabel(row, "Caption", caption, 48, theme::kTextMuted, ui::TextAlign::MiddleLeft);
  ui::RectOf(label).SetStretch(130.0f, 0.0f, 380.0f, 0.0f);
  ui::Text& value = ui::MakeLabel(row, "Value", "0", 64, theme::kText, ui::TextAlign::MiddleRight);
  value.fontStyle = ui::FontStyle::Bold;
  // A profile value is outside data: any number must fit, and shown whole rather than cut.
  value.overflow = ui::TextOverflow::Shrink;
  value.minShrink = 0.35f;
  ui::RectOf(value).SetStretch(440.0f, 0.0f, 20.0f, 0.0f);
  return value;
}

lobby::FirstLobby& BuildLobbyScreen(engine::Engine& e) {
  GameObject& lobbyObject = e.CreateObject("LobbyManeger");
  lobby::FirstLobby& lobby = lobbyObject.AddComponent<lobby::FirstLobby>();

  GameObject& canvas = ui::MakeCanvas(e, "LobbyCanvas", 10);
  ui::Text& title = ui::MakeLabel(canvas, "Title", "REGOLITH RUSH", 96, theme::kText);
  title.fontStyle = ui::FontStyle::Bold;
  ui::RectOf(title).SetFixed({0.5f, 1.0f}, {0.0f, -200.0f}, {1000.0f, 130.0f});

  ui::Image& card = ui::MakePanel(canvas, "Profile", theme::kPanel, 48);
  ui::RectOf(card).SetFixed({0.5f, 1.0f}, {0.0f, -660.0f}, {920.0f, 620.0f});
  GameObject& c = card.gameObject();
  lobby.LevelText = Counter(c, "Level", "LEVEL", theme::kAccent, -45.0f);
  lobby.CoinText = Counter(c, "Coins", "COINS", theme::kGold, -185.0f);
  lobby.GemText = Counter(c, "Gems", "GEMS", theme::kGem, -325.0f);
  lobby.TextEnergy = Counter(c, "Energy", "ENERGY", glm::vec4(0.55f, 0.95f, 0.45f, 1.0f), -465.0f);

  ui::Button& go = ui::MakeButton(canvas, "GoButton", "GO");
  ui::RectOf(go).SetFixed({0.5f, 0.0f}, {0.0f, 330.0f}, {620.0f, 190.0f});
  engine::Ref<lobby::FirstLobby> self(lobby);
  go.onClick.AddListener(lobby, [self] { self->GetGoButton(); });
  lobby.GoButton = go;
  ui::Text& cost = ui::MakeLabel(canvas, "GoCost", "one energy per run", 40, theme::kTextMuted);
  ui::RectOf(cost).SetFixed({0.5f, 0.0f}, {0.0f, 200.0f}, {900.0f, 60.0f});

  ui::Image& departing = ui::MakeImage(canvas, "DepartingPanel", glm::vec4(0.02f, 0.02f, 0.05f, 0.96f));
  ui::RectOf(departing).SetStretch();
  ui::Text& words = ui::MakeLabel(departing.gameObject(), "Text", "Departing...", 64, theme::kText);
  ui::RectOf(words).SetFixed({0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 100.0f});
  lobby.DepartingPanel = departing.gameObject();
  return lobby;
}

engine::SceneBuild Build(engine::Engine& e, bool autoplay) {
  e.Service<engine::InputSystem>();
  BuildHorizon(e);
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
