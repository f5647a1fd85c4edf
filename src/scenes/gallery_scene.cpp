#include "scenes/gallery_scene.h"

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
#include "widgets/theme.h"

namespace scenes {
namespace {

namespace r = engine::render;
namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;

// ---- the 3D backdrop ----

class Spin : public engine::Behaviour {
 public:
  explicit Spin(float degreesPerSecond) : speed_(degreesPerSecond) {}
  void Update() override { transform().Rotate({0, 1, 0}, speed_ * engine::Time::deltaTime()); }

 private:
  float speed_;
};

std::shared_ptr<r::Material> Lit(glm::vec3 colour, glm::vec3 glow = glm::vec3(0.0f)) {
  auto m = std::make_shared<r::Material>();
  m->baseColor = glm::vec4(colour, 1.0f);
  m->emissive = glow;
  return m;
}

GameObject& Drawn(engine::Engine& e, const char* name, std::shared_ptr<const r::Mesh> mesh, std::shared_ptr<r::Material> m,
                  glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
  GameObject& o = e.CreateObject(name);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalScale(scale);
  o.AddComponent<r::MeshRenderer>(std::move(mesh), std::move(m));
  return o;
}

void BuildBackdrop(engine::Engine& e) {
  GameObject& cam = e.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0.0f, 2.6f, -7.0f});
  cam.transform().SetLocalEulerAngles({12.0f, 0.0f, 0.0f});  // the horizon just below the top cards
  cam.AddComponent<r::Camera>().fieldOfView = 55.0f;
  // The Earth rising over the horizon, between the top cards and the controls.
  e.Service<r::RenderSystem>().settings().sky.planet.direction = glm::normalize(glm::vec3(0.1f, 0.035f, 1.0f));
  GameObject& sun = e.CreateObject("Sun");
  sun.transform().SetLocalEulerAngles({40.0f, 35.0f, 0.0f});
  sun.AddComponent<r::Light>();

  auto plane = r::Mesh::Create(r::MakePlane({40.0f, 160.0f}, 4, 16));
  auto box = r::Mesh::Create(r::MakeBox());
  auto coin = r::Mesh::Create(r::MakeCylinder(0.5f, 0.12f, 20));
  auto boulder = r::Mesh::Create(r::MakeSphere(0.5f, 10, 7));
  Drawn(e, "Regolith", plane, Lit({0.42f, 0.42f, 0.44f}), {0.0f, 0.0f, 70.0f});
  auto line = Lit({0.85f, 0.85f, 0.8f}, {0.15f, 0.15f, 0.12f});
  for (float x : {-1.75f, 1.75f})
    for (int i = 0; i < 14; ++i)
      Drawn(e, "LaneLine", box, line, {x, 0.01f, 2.0f + 6.0f * static_cast<float>(i)}, {0.12f, 0.02f, 2.5f});
  Drawn(e, "Barrier", box, Lit({1.0f, 0.45f, 0.08f}), {-3.5f, 0.6f, 12.0f}, {2.6f, 1.2f, 0.5f});
  Drawn(e, "SlideBar", box, Lit({0.2f, 0.42f, 0.95f}), {3.5f, 1.5f, 14.0f}, {2.8f, 0.35f, 0.35f});
  Drawn(e, "Crate", box, Lit({0.62f, 0.46f, 0.28f}), {3.6f, 0.5f, 20.0f}, glm::vec3(1.0f));
  Drawn(e, "Boulder", boulder, Lit({0.55f, 0.53f, 0.52f}), {-3.2f, 0.9f, 26.0f}, glm::vec3(1.8f));
  for (int i = 0; i < 5; ++i) {
    GameObject& c = Drawn(e, "Coin", coin, Lit({1.0f, 0.78f, 0.2f}, {0.25f, 0.18f, 0.0f}),
                          {0.0f, 0.9f, 9.0f + 3.0f * static_cast<float>(i)}, glm::vec3(0.9f));
    c.transform().SetLocalEulerAngles({90.0f, 25.0f * static_cast<float>(i), 0.0f});
    c.AddComponent<Spin>(120.0f);
  }
}

// ---- the UI ----

// 1,000 ranking rows for the recycling list.
class GalleryRows : public engine::Behaviour, public ui::RecyclingListDataSource {
 public:
  int RowCount() override { return 1000; }
  void FillCell(GameObject& cell, int row) override {
    static const char* const names[] = {"Astronaut", "月面ランナー", "Selene", "Ωmega", "Tranquility", "小惑星"};
    if (auto* rank = Part<ui::Text>(cell, "Rank")) rank->SetText(std::to_string(row + 1));
    if (auto* name = Part<ui::Text>(cell, "Name"))
      name->SetText(std::string(names[row % 6]) + " " + std::to_string(row * 7 % 100));
    if (auto* score = Part<ui::Text>(cell, "Score")) score->SetText(std::to_string(99000 - row * 37));
    if (auto* bg = cell.GetComponent<ui::Image>()) bg->color = row % 2 == 0 ? theme::kPanelRaised : glm::vec4(0.10f, 0.125f, 0.185f, 1.0f);
  }

 private:
  template <class T>
  static T* Part(GameObject& cell, const char* name) {
    engine::Transform* t = cell.transform().Find(name);
    return t != nullptr ? t->gameObject().GetComponent<T>() : nullptr;
  }
};

engine::Prefab RowTemplate() {
  return engine::Prefab("RankRow", [](GameObject& root) {
    auto& uis = root.engine().Service<ui::UiSystem>();
    ui::Image& bg = root.AddComponent<ui::Image>();
    bg.sprite = uis.RoundedSprite(22);
    bg.type = ui::ImageType::Sliced;
    bg.color = theme::kPanelRaised;
    ui::Text& rank = ui::MakeLabel(root, "Rank", "", 42, theme::kGold);
    rank.fontStyle = ui::FontStyle::Bold;
    ui::RectOf(rank).SetFixed({0, 0.5f}, {70, 0}, {110, 80});
    ui::Text& name = ui::MakeLabel(root, "Name", "", 42, theme::kText, ui::TextAlign::MiddleLeft);
    name.overflow = ui::TextOverflow::Ellipsis;  // another player's name: anything at all
    ui::RectOf(name).anchorMin = {0, 0};
    ui::RectOf(name).anchorMax = {1, 1};
    ui::RectOf(name).sizeDelta = {-420, 0};
    ui::RectOf(name).anchoredPosition = {-20, 0};
    ui::Text& score = ui::MakeLabel(root, "Score", "", 42, theme::kTextMuted, ui::TextAlign::MiddleRight);
    score.overflow = ui::TextOverflow::Shrink;
    ui::RectOf(score).SetFixed({1, 0.5f}, {-36, 0}, {240, 80});
  });
}

ui::Text& Title(GameObject& parent, const char* name, const std::string& text, glm::vec2 at, glm::vec2 size,
                float fontSize = theme::kBodySize, ui::TextAlign align = ui::TextAlign::MiddleLeft,
                glm::vec4 colour = theme::kText) {
  ui::Text& t = ui::MakeLabel(parent, name, text, fontSize, colour, align);
  ui::RectOf(t).SetFixed({0, 1}, at, size);
  return t;
}

// A rounded chip with a disc icon and a number: coins, gems.
ui::Text& Chip(GameObject& parent, const char* name, glm::vec4 colour, const std::string& value, float y) {
  ui::Image& chip = ui::MakePanel(parent, name, theme::kPanel, 40);
  ui::RectOf(chip).SetFixed({1, 1}, {-40, y}, {380, 110});
  ui::RectOf(chip).pivot = {1, 1};
  ui::Image& icon = ui::MakeImage(chip.gameObject(), "Icon", colour, parent.engine().Service<ui::UiSystem>().DiscSprite());
  ui::RectOf(icon).SetFixed({0, 0.5f}, {62, 0}, {70, 70});
  ui::Text& label = ui::MakeLabel(chip.gameObject(), "Value", value, 52, theme::kText, ui::TextAlign::MiddleRight);
  label.fontStyle = ui::FontStyle::Bold;
  label.overflow = ui::TextOverflow::Shrink;
  ui::RectOf(label).SetStretch(110, 0, 36, 0);
  return label;
}

void BuildUi(engine::Engine& e) {
  GameObject& canvas = ui::MakeCanvas(e, "GalleryCanvas");
  auto& uis = e.Service<ui::UiSystem>();

  ui::Text& title = ui::MakeLabel(canvas, "Title", "REGOLITH RUSH", 84, theme::kText);
  title.fontStyle = ui::FontStyle::Bold;
  ui::RectOf(title).SetFixed({0.5f, 1}, {0, -28}, {900, 110});
  ui::RectOf(title).pivot = {0.5f, 1};
  ui::Text& subtitle = ui::MakeLabel(canvas, "Subtitle", "UI gallery · every control is live", 40, theme::kTextMuted);
  ui::RectOf(subtitle).SetFixed({0.5f, 1}, {0, -130}, {900, 60});
  ui::RectOf(subtitle).pivot = {0.5f, 1};

  // Profile card: a CJK name, the level and a display-only experience bar.
  ui::Image& card = ui::MakePanel(canvas, "Profile");
  ui::RectOf(card).SetFixed({0, 1}, {40, -205}, {600, 240});
  ui::RectOf(card).pivot = {0, 1};
  ui::Text& name = Title(card.gameObject(), "UserNameUI", "月面ランナー", {36, -24}, {420, 80}, 56);
  ui::RectOf(name).pivot = {0, 1};
  name.fontStyle = ui::FontStyle::Bold;
  ui::Text& level = Title(card.gameObject(), "TextLevel", "Lv 7", {440, -24}, {130, 80}, 48, ui::TextAlign::MiddleRight,
                          theme::kGold);
  ui::RectOf(level).pivot = {0, 1};
  ui::Slider& xp = ui::MakeSlider(card.gameObject(), "SliderXP", 0, 500, 340, false, theme::kGem);
  xp.looks.disabled = xp.looks.normal;  // display only: not draggable, but not greyed out either
  xp.SetInteractable(false);
  ui::RectOf(xp).SetFixed({0, 1}, {36, -130}, {528, 40});
  ui::RectOf(xp).pivot = {0, 1};
  ui::Text& xpText = Title(card.gameObject(), "TextXP", "340/500", {36, -176}, {528, 50}, 36, ui::TextAlign::MiddleRight,
                           theme::kTextMuted);
  ui::RectOf(xpText).pivot = {0, 1};

  Chip(canvas, "Coins", theme::kGold, "12450", -205);
  Chip(canvas, "Gems", theme::kGem, "85", -335);

  // Controls: buttons (one disabled), a slider, an input field, fills.
  ui::Image& controls = ui::MakePanel(canvas, "Controls");
  ui::RectOf(controls).SetFixed({0.5f, 0}, {0, 560}, {1000, 560});
  ui::RectOf(controls).pivot = {0.5f, 0};
  GameObject& c = controls.gameObject();

  ui::Button& go = ui::MakeButton(c, "GoButton", "GO");
  ui::RectOf(go).SetFixed({0, 1}, {40, -40}, {290, 140});
  ui::RectOf(go).pivot = {0, 1};
  ui::Button& locked = ui::MakeButton(c, "LockedButton", "Locked");
  ui::RectOf(locked).SetFixed({0, 1}, {355, -40}, {290, 140});
  ui::RectOf(locked).pivot = {0, 1};
  locked.SetInteractable(false);
  ui::Button& open = ui::MakeButton(c, "WindowButton", "Window", theme::kSecondary, theme::kText);
  ui::RectOf(open).SetFixed({0, 1}, {670, -40}, {290, 140});
  ui::RectOf(open).pivot = {0, 1};

  Title(c, "VolumeLabel", "Volume", {40, -215}, {220, 70}, 44).rectTransform().pivot = {0, 1};
  ui::Slider& volume = ui::MakeSlider(c, "Volume", 0, 100, 70);
  volume.wholeNumbers = true;
  ui::RectOf(volume).SetFixed({0, 1}, {250, -222}, {560, 56});
  ui::RectOf(volume).pivot = {0, 1};
  ui::Text& volumeValue = Title(c, "VolumeValue", "70", {830, -215}, {130, 70}, 44, ui::TextAlign::MiddleRight, theme::kGold);
  volumeValue.rectTransform().pivot = {0, 1};
  volume.onValueChanged.AddListener(volumeValue, [&volumeValue](float v) { volumeValue.SetText(std::to_string(static_cast<int>(v))); });

  ui::InputField& field = ui::MakeInputField(c, "NameInput", "Your name");
  field.characterLimit = 12;
  ui::RectOf(field).SetFixed({0, 1}, {40, -320}, {560, 130});
  ui::RectOf(field).pivot = {0, 1};

  // A radial cool-down over a dark disc, a vertical and a horizontal charge.
  ui::Image& coolBack = ui::MakeImage(c, "CoolDownBack", theme::kTrack, uis.DiscSprite());
  ui::RectOf(coolBack).SetFixed({0, 1}, {630, -320}, {130, 130});
  ui::RectOf(coolBack).pivot = {0, 1};
  ui::Image& cool = ui::MakeImage(coolBack.gameObject(), "CoolDown", theme::kAccent, uis.DiscSprite());
  ui::RectOf(cool).SetStretch(8, 8, 8, 8);
  cool.type = ui::ImageType::Filled;
  cool.fillMethod = ui::FillMethod::Radial360;
  cool.fillOrigin = ui::FillOrigin::Top;
  cool.SetFillAmount(0.65f);
  ui::Image& vBack = ui::MakeImage(c, "ChargeBack", theme::kTrack, uis.RoundedSprite(20));
  vBack.type = ui::ImageType::Sliced;
  ui::RectOf(vBack).SetFixed({0, 1}, {800, -320}, {48, 130});
  ui::RectOf(vBack).pivot = {0, 1};
  ui::Image& vFill = ui::MakeImage(vBack.gameObject(), "Charge", theme::kGold, uis.RoundedSprite(20));
  ui::RectOf(vFill).SetStretch();
  vFill.type = ui::ImageType::Filled;
  vFill.fillMethod = ui::FillMethod::Vertical;
  vFill.fillOrigin = ui::FillOrigin::Bottom;
  vFill.SetFillAmount(0.7f);
  ui::Image& hBack = ui::MakeImage(c, "EnergyBack", theme::kTrack, uis.RoundedSprite(20));
  hBack.type = ui::ImageType::Sliced;
  ui::RectOf(hBack).SetFixed({0, 1}, {870, -320}, {90, 130});
  ui::RectOf(hBack).pivot = {0, 1};
  ui::Image& hFill = ui::MakeImage(hBack.gameObject(), "Energy", theme::kGem, uis.RoundedSprite(20));
  ui::RectOf(hFill).SetStretch();
  hFill.type = ui::ImageType::Filled;
  hFill.fillMethod = ui::FillMethod::Horizontal;
  hFill.SetFillAmount(0.45f);

  ui::Text& hint = Title(c, "Hint", "Symbols and emoji: ★ ✓ 🚀 \xF4\x8F\xBF\xBD", {40, -470}, {920, 60}, 36,
                         ui::TextAlign::MiddleLeft, theme::kTextMuted);
  hint.rectTransform().pivot = {0, 1};

  // The ranking: 1,000 rows, only the visible ones exist.
  ui::Image& board = ui::MakePanel(canvas, "Ranking");
  ui::RectOf(board).SetFixed({0.5f, 0}, {0, 40}, {1000, 500});
  ui::RectOf(board).pivot = {0.5f, 0};
  Title(board.gameObject(), "RankingTitle", "World ranking", {36, -18}, {600, 70}, 48).rectTransform().pivot = {0, 1};
  ui::RecyclingList& list = ui::MakeRecyclingList(board.gameObject(), "RankingList", RowTemplate(), 110);
  ui::RectOf(list).SetStretch(24, 24, 24, 96);
  list.spacing = 10;
  list.padding = 6;
  list.SetDataSource(&list.gameObject().AddComponent<GalleryRows>());

  // A window over a dimmer that catches every touch until it closes.
  ui::Image& dimmer = ui::MakeDimmer(canvas);
  ui::Image& window = ui::MakePanel(dimmer.gameObject(), "Window", glm::vec4(glm::vec3(theme::kPanel), 1.0f));
  ui::RectOf(window).SetFixed({0.5f, 0.5f}, {0, 0}, {860, 560});
  ui::Text& message = ui::MakeLabel(window.gameObject(), "Message",
                                    "The dimmer behind this window catches every touch until it closes.", 48);
  ui::RectOf(message).SetStretch(60, 200, 60, 60);
  ui::Button& close = ui::MakeButton(window.gameObject(), "CloseButton", "Close");
  ui::RectOf(close).SetFixed({0.5f, 0}, {0, 50}, {360, 130});
  ui::RectOf(close).pivot = {0.5f, 0};
  GameObject* dim = &dimmer.gameObject();
  GameObject* win = &window.gameObject();
  open.onClick.AddListener(open, [dim, win] {
    dim->SetActive(true);
    win->transform().SetLocalScale({0.2f, 0.2f, 1});
    engine::tween::Scale(*win, {1, 1, 1}, 0.3f).SetEase(engine::Ease::InOutBack);
  });
  close.onClick.AddListener(close, [dim] { dim->SetActive(false); });
  go.onClick.AddListener(go, [&go] {
    ui::tween::AnchorPosX(ui::RectOf(go), 60, 0.12f).OnComplete([&go] { ui::tween::AnchorPosX(ui::RectOf(go), 40, 0.2f).SetEase(engine::Ease::OutBack); });
  });
}

}  // namespace

engine::SceneBuild BuildGallery(engine::Engine& engine) {
  BuildBackdrop(engine);
  co_yield 0.5f;
  BuildUi(engine);
}

}  // namespace scenes
