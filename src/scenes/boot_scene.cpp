/*
 * Assembles the first screen in code: a 3D horizon, a canvas with title and loading bar, and a
 * name card wired to the profile store. Build is a coroutine that fixes the order: store, horizon,
 * a pause at the co_yield, then the interface. BuildNameWindow hands back its field and button,
 * which the autoplay variant passes to a NameEntryAutoplay. The two public builders differ in that
 * one flag, and RegisterBootScene chooses between them.
 */
#include "scenes/boot_scene.h"

#include <glm/glm.hpp>

#include "data/data_manager.h"
#include "data/loading_screen.h"
#include "data/profile_store_object.h"
#include "engine/input/input_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/ui/anchors.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_builders.h"
#include "lobby/name_entry.h"
#include "lobby/name_entry_autoplay.h"
#include "platform/backend/record_rules.h"
#include "scenes/lunar_horizon.h"
#include "widgets/fit_text.h"
#include "widgets/theme.h"
#include "widgets/widgets.h"

namespace scenes {

namespace {

namespace r = engine::render;
namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;

// ---- the horizon: the Earth just over the regolith, between the title and the name card ----

void BuildHorizon(engine::Engine& e) {
  BuildLunarHorizon(e, {.cameraPosition = {0.0f, 1.6f, -6.0f},
                        .cameraAngles = {4.0f, 11.0f, 0.0f},  // the Earth centred, above the card
                        .sunAngles = {30.0f, -40.0f, 0.0f},
                        .groundSize = {80.0f, 120.0f},
                        .groundCells = {6, 10},
                        .groundColour = {0.40f, 0.40f, 0.42f, 1.0f}});

  // Craters (a pale rim round a dark floor) and boulders on the near ground, below the card.
  auto rim = std::make_shared<r::Material>();
  rim->baseColor = glm::vec4(0.52f, 0.52f, 0.54f, 1.0f);
  auto floor = std::make_shared<r::Material>();
  floor->baseColor = glm::vec4(0.27f, 0.27f, 0.30f, 1.0f);
  auto disc = r::Mesh::Create(r::MakeDisc(0.5f, 28));
  // Each entry is x, z and size: the vector's y goes to world z, and its z scales the disc.
  const glm::vec3 craters[] = {{1.3f, -2.9f, 0.6f}, {-0.2f, -2.3f, 0.45f}, {1.9f, -1.6f, 0.9f}, {-1.2f, -0.8f, 1.2f},
                               {3.4f, 1.5f, 2.6f}, {-2.6f, 3.0f, 2.4f}, {1.5f, 9.0f, 3.5f}};
  for (const glm::vec3& c : craters) {
    GameObject& outer = e.CreateObject("CraterRim");
    // Rim and floor share a centre, so the floor lies 0.01 higher; in one plane the two discs
    // would flicker through each other.
    outer.transform().SetPosition({c.x, 0.01f, c.y});
    // The rim is a full disc a quarter wider than the floor, which covers its middle. A crater of
    // size 2.4 gets a rim scaled to 3.0.
    outer.transform().SetLocalScale({c.z * 1.25f, 1.0f, c.z * 1.25f});
    outer.AddComponent<r::MeshRenderer>(disc, rim);
    GameObject& inner = e.CreateObject("CraterFloor");
    inner.transform().SetPosition({c.x, 0.02f, c.y});
    inner.transform().SetLocalScale({c.z, 1.0f, c.z});
    inner.AddComponent<r::MeshRenderer>(disc, floor);
  }
  auto rock = std::make_shared<r::Material>();
  rock->baseColor = glm::vec4(0.50f, 0.49f, 0.48f, 1.0f);
  auto boulder = r::Mesh::Create(r::MakeSphere(0.5f, 9, 6));
  // The first three numbers are the position and the fourth the size. Height is 0.7 of the width,
  // so the boulder of size 5.0 is scaled to 3.5 upwards and looks squat rather than round.
  const glm::vec4 boulders[] = {{-1.9f, 0.1f, 2.5f, 0.8f},  {4.2f, 0.15f, 6.5f, 1.3f}, {-5.5f, 0.2f, 15.0f, 2.4f},
                                {10.0f, 0.2f, 24.0f, 3.2f}, {-15.0f, 0.3f, 38.0f, 5.0f}, {0.5f, 0.1f, 48.0f, 2.2f}};
  for (const glm::vec4& b : boulders) {
    GameObject& o = e.CreateObject("Boulder");
    o.transform().SetPosition({b.x, b.y, b.z});
    o.transform().SetLocalScale({b.w, b.w * 0.7f, b.w});
    o.AddComponent<r::MeshRenderer>(boulder, rock);
  }
}

// ---- the title ----

void BuildTitle(GameObject& canvas) {
  ui::Text& title = widgets::MakeText(canvas, "Title", "REGOLITH RUSH", 100, theme::kText, true);
  ui::Place(title, ui::Anchor::Top, {0.0f, -100.0f}, {1040.0f, 150.0f});
  ui::Text& tagline = widgets::MakeText(canvas, "Tagline", "an endless run on the Moon", 46, theme::kGold);
  ui::Place(tagline, ui::Anchor::Top, {0.0f, -275.0f}, {1000.0f, 70.0f});
}

// ---- the name window ----

struct NameWindow {
  // References into the scene, not owned here: they hold as long as the window's objects live, and
  // Build uses them straight away.
  GameObject& window;
  ui::InputField& field;
  ui::Button& ok;
};

NameWindow BuildNameWindow(GameObject& canvas, const engine::Ref<data::DataManeger>& store) {
  widgets::Card card = widgets::MakeTitledCard(canvas, "WriteNameWin", "Welcome aboard", {940.0f, 800.0f});
  GameObject& window = card.panel.gameObject();
  window.SetTag("WriteNameWin");
  ui::Place(window, ui::Anchor::Center, {0.0f, -230.0f}, {940.0f, 800.0f});
  lobby::WriteTextWinInput& input = window.AddComponent<lobby::WriteTextWinInput>();

  widgets::MakeText(card.body, "Prompt", "What should the crew call you?", theme::kBodySize, theme::kTextMuted);
  // The field before OK: its typing comes before namebutton's cleaning in every frame.
  ui::InputField& field = ui::MakeInputField(card.body, "NameInput", "Your name");
  // The limit and the hint below both read kMaxNameLength, so the number shown to the player
  // cannot drift from the one enforced.
  field.characterLimit = static_cast<int>(platform::backend::kMaxNameLength);
  ui::LayoutOf(field).preferred = {820.0f, 140.0f};
  if (ui::Text* typed = field.textComponent.get()) {
    // Wrapping is off so that a long name stays on one line for FitTextWidth to shrink, down to
    // size 28.
    typed->wrap = false;
    typed->gameObject().AddComponent<widgets::FitTextWidth>().minimumSize = 28.0f;  // a long name stays whole
  }
  widgets::MakeText(card.body, "Hint", "Up to " + std::to_string(platform::backend::kMaxNameLength) + " characters",
                    theme::kSmallSize, theme::kTextMuted);
  // An empty group that takes the height left over in the card, which pushes OK to the bottom.
  ui::LayoutOf(ui::MakeGroup(card.body, "Space")).flexible.y = 1.0f;

  ui::Button& ok = widgets::MakePrimaryButton(card.body, "OKButton", "OK");
  ui::LayoutOf(ok).preferred = {480.0f, theme::kButtonHeight};
  lobby::namebutton& cleaner = ok.gameObject().AddComponent<lobby::namebutton>();
  // The cleaner and the window's input are both given the field's own text component, so they work
  // on the very label that shows what the player types.
  cleaner.text = field.textComponent;
  input.InputText = field.textComponent;
  input.OKButton = ok;
  // The listener keeps its own copy of the reference to the store and tests it on each click, so a
  // click after the store has gone does nothing.
  ok.onClick.AddListener(ok, [owner = store] {
    if (owner) owner->OKinNameWin();
  });
  return {window, field, ok};
}

// ---- the loading screen ----

void BuildLoadingScreen(GameObject& canvas) {
  GameObject& screen = ui::MakeGroup(canvas, "AwakeLoad");
  ui::Place(screen, ui::Anchor::Bottom, {0.0f, 90.0f}, {900.0f, 170.0f});
  auto& column = screen.AddComponent<ui::VerticalStack>();
  column.spacing = 24.0f;
  data::AwakeLoad& load = screen.AddComponent<data::AwakeLoad>();
  ui::Text& text = widgets::MakeText(screen, "LoadText", "", theme::kBodySize, theme::kText, true);
  ui::LayoutOf(text).preferred.y = 70.0f;
  ui::Slider& bar = ui::MakeSlider(screen, "LoadBar", 0.0f, 1.0f, 0.0f, false, theme::kGold);
  bar.looks.disabled = bar.looks.normal;  // display only, but not greyed out
  bar.SetInteractable(false);
  ui::LayoutOf(bar).preferred.y = 56.0f;
  // The text and the bar are switched off one by one while their parent stays active, so the
  // AwakeLoad on that parent is not switched off with them. It gets references to both below to
  // reach them while they are hidden.
  text.gameObject().SetActive(false);  // shown once loading begins
  bar.gameObject().SetActive(false);
  load.slider = bar;
  load.loadtext = text;
}

// The store of this process: the one that lives already, else a new one made here as the boot
// scene's own.
data::DataManeger& ProfileStore(engine::Engine& e) {
  // Reusing a living store keeps a second one from being made when this scene is built again. An
  // object that has the tag but no DataManeger component does not count, and a new store is made.
  if (GameObject* existing = e.FindWithTag("DataManeger"))
    if (auto* store = existing->GetComponent<data::DataManeger>()) return *store;
  return data::CreateProfileStore(e, data::StartupCatalogue());
}

// As a coroutine this keeps its parameters and locals across the co_yield. `autoplay` is copied
// into its frame, but `e` is a reference, so the engine has to outlive the build.
engine::SceneBuild Build(engine::Engine& e, bool autoplay) {
  e.Service<engine::InputSystem>();
  // First, so that it wakes (loads the profile) and starts (the name check) before everything else.
  const engine::Ref<data::DataManeger> store(ProfileStore(e));
  BuildHorizon(e);
  co_yield 0.5f;
  GameObject& canvas = ui::MakeCanvas(e, "BootCanvas", 10);
  BuildTitle(canvas);
  BuildLoadingScreen(canvas);
  NameWindow name = BuildNameWindow(canvas, store);
  // The hand works on the same field and button the player would use, so an automatic run goes
  // through the same limit and the same OK listener.
  if (autoplay) {
    auto& hand = name.window.AddComponent<lobby::NameEntryAutoplay>();
    hand.field = name.field;
    hand.ok = name.ok;
  }
}

}  // namespace

engine::SceneBuild BuildBoot(engine::Engine& e) { return Build(e, false); }

engine::SceneBuild BuildBootWithAutoplay(engine::Engine& e) { return Build(e, true); }

void RegisterBootScene(engine::Engine& engine, const engine::CommandLine& options) {
  // The choice is made once, at registration; changing the option afterwards has no effect on the
  // registered scene.
  engine.RegisterScene(kBootScene, options.autoplay ? BuildBootWithAutoplay : BuildBoot);
}

}  // namespace scenes
