/*
 * Builds a showcase scene in two steps: a lit 3D backdrop of track pieces, then a canvas with live
 * controls, a long ranking list and a window. Small helpers such as Lit, Drawn, Row, Boxed and
 * Filled make one piece each and return it, so the builders can size or wire it on the spot.
 * BuildControls returns the two buttons whose listeners BuildUi adds later, once the window
 * exists. The values shown are fixed samples, and GalleryRows computes its rows from the row
 * number alone.
 */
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
#include "engine/ui/anchors.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
#include "engine/ui/window.h"
#include "widgets/theme.h"
#include "widgets/widgets.h"
#include "widgets/window_tweens.h"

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
  // Scaling by the frame's duration keeps the turn independent of the frame rate: at 120 degrees
  // per second a coin takes 3 s for a full turn.
  void Update() override { transform().Rotate({0, 1, 0}, speed_ * engine::Time::deltaTime()); }

 private:
  float speed_;
};

// Makes a new material on every call, so objects meant to share one have to be given the same
// pointer, as the lane lines are. Without a glow the material emits nothing.
std::shared_ptr<r::Material> Lit(glm::vec3 colour, glm::vec3 glow = glm::vec3(0.0f)) {
  auto m = std::make_shared<r::Material>();
  m->baseColor = glm::vec4(colour, 1.0f);
  m->emissive = glow;
  return m;
}

// The object is created without a parent here, so its local position and scale are also those in
// the world. Mesh and material are shared pointers, which lets many objects use one mesh.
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

  // Each shape is made once and reused at different scales: the box serves the lane lines, the
  // barrier, the slide bar and the crate.
  auto plane = r::Mesh::Create(r::MakePlane({40.0f, 160.0f}, 4, 16));
  auto box = r::Mesh::Create(r::MakeBox());
  auto coin = r::Mesh::Create(r::MakeCylinder(0.5f, 0.12f, 20));
  auto boulder = r::Mesh::Create(r::MakeSphere(0.5f, 10, 7));
  Drawn(e, "Regolith", plane, Lit({0.42f, 0.42f, 0.44f}), {0.0f, 0.0f, 70.0f});
  auto line = Lit({0.85f, 0.85f, 0.8f}, {0.15f, 0.15f, 0.12f});
  // Lines at ±1.75 bound a middle lane 3.5 wide, which matches the barrier and the slide bar
  // centred at ±3.5. Each side has 14 dashes, 6 apart, from z = 2 to z = 80.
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
    // Each coin starts 25 degrees after the one before, from 0 to 100. As all turn at the same
    // speed, they keep that offset and the row ripples instead of turning in step.
    c.transform().SetLocalEulerAngles({90.0f, 25.0f * static_cast<float>(i), 0.0f});
    c.AddComponent<Spin>(120.0f);
  }
}

// ---- the UI ----

// 1,000 ranking rows for the recycling list.
class GalleryRows : public engine::Behaviour, public ui::RecyclingListDataSource {
 public:
  int RowCount() override { return 1000; }
  // Cells are reused for other rows, so every part is written on each call and nothing of the
  // previous row stays. Row 3, for example, becomes rank 4, "Ωmega 21" and a score of 99000 − 111
  // = 98889.
  void FillCell(GameObject& cell, int row) override {
    static const char* const names[] = {"Astronaut", "月面ランナー", "Selene", "Ωmega", "Tranquility", "小惑星"};
    if (auto* rank = Part<ui::Text>(cell, "Rank")) rank->SetText(std::to_string(row + 1));
    if (auto* name = Part<ui::Text>(cell, "Name"))
      name->SetText(std::string(names[row % 6]) + " " + std::to_string(row * 7 % 100));
    if (auto* score = Part<ui::Text>(cell, "Score")) score->SetText(std::to_string(99000 - row * 37));
    // Both colours are set explicitly: a cell last used for an odd row would otherwise keep the
    // darker shade on an even one.
    if (auto* bg = cell.GetComponent<ui::Image>()) bg->color = row % 2 == 0 ? theme::kPanelRaised : glm::vec4(0.10f, 0.125f, 0.185f, 1.0f);
  }

 private:
  template <class T>
  static T* Part(GameObject& cell, const char* name) {
    // Looks a child up by name, so the names in RowTemplate and FillCell must agree. A missing
    // child or component gives null, and FillCell then skips that part.
    engine::Transform* t = cell.transform().Find(name);
    return t != nullptr ? t->gameObject().GetComponent<T>() : nullptr;
  }
};

engine::Prefab RowTemplate() {
  // Captures nothing and takes the UI service from the root's own engine, so the recipe can run
  // long after this function has returned. The labels start empty because FillCell supplies their
  // text.
  return engine::Prefab("RankRow", [](GameObject& root) {
    auto& uis = root.engine().Service<ui::UiSystem>();
    ui::Image& bg = root.AddComponent<ui::Image>();
    bg.sprite = uis.RoundedSprite(22);
    bg.type = ui::ImageType::Sliced;
    bg.color = theme::kPanelRaised;
    // Rank, name (taking the rest), score: a row whose labels keep boxes of their own.
    auto& row = root.AddComponent<ui::HorizontalStack>();
    row.padding = {15, 36, 0, 0};
    row.spacing = 20;
    ui::LayoutOf(widgets::MakeText(root, "Rank", "", 42, theme::kGold, true)).preferred = {110, 80};
    ui::Text& nameText = widgets::MakeText(root, "Name", "", 42, theme::kText, false, ui::TextAlign::MiddleLeft);
    nameText.overflow = ui::TextOverflow::Ellipsis;  // another player's name: anything at all
    ui::LayoutElement& name = ui::LayoutOf(nameText);
    name.preferred = {0, 80};
    // With no preferred width and the row's only flexible share, the name gets what the others
    // leave. In a row 940 wide that is 940 − 51 padding − 350 for rank and score − 40 spacing =
    // 499.
    name.flexible.x = 1;
    ui::Text& score = widgets::MakeText(root, "Score", "", 42, theme::kTextMuted, false, ui::TextAlign::MiddleRight);
    // A score shrinks rather than being cut, since a number with digits missing would read as a
    // different score.
    score.overflow = ui::TextOverflow::Shrink;
    ui::LayoutOf(score).preferred = {240, 80};
  });
}

// A label of a stack with a box of its own.
ui::Text& Boxed(GameObject& parent, const char* name, const std::string& text, glm::vec2 box, float size,
                ui::TextAlign align = ui::TextAlign::MiddleLeft, glm::vec4 colour = theme::kText, bool bold = false) {
  ui::Text& t = widgets::MakeText(parent, name, text, size, colour, bold, align);
  ui::LayoutOf(t).preferred = box;
  return t;
}

GameObject& Row(GameObject& parent, const char* name, float height, float spacing) {
  GameObject& row = ui::MakeGroup(parent, name);
  ui::LayoutOf(row).preferred = {-1, height};
  auto& stack = row.AddComponent<ui::HorizontalStack>();
  stack.spacing = spacing;
  stack.crossAlign = ui::Align::Center;
  return row;
}

// Returns the back, not the fill: the fill is stretched over the back, so a caller that sizes the
// back sizes both. The amount runs from 0 for empty to 1 for full.
ui::Image& Filled(GameObject& parent, const char* name, glm::vec4 colour, ui::FillMethod method, float amount) {
  auto& uis = parent.engine().Service<ui::UiSystem>();
  ui::Image& back = ui::MakeImage(parent, (std::string(name) + "Back").c_str(), theme::kTrack, uis.RoundedSprite(20));
  back.type = ui::ImageType::Sliced;
  ui::Image& fill = ui::MakeImage(back.gameObject(), name, colour, uis.RoundedSprite(20));
  ui::Place(fill, ui::Anchor::Stretch);
  fill.type = ui::ImageType::Filled;
  fill.fillMethod = method;
  fill.fillOrigin = ui::FillOrigin::Bottom;
  fill.SetFillAmount(amount);
  return back;
}

void BuildProfile(GameObject& canvas) {
  // Profile card: a CJK name, the level and a display-only experience bar.
  ui::Image& card = ui::MakePanel(canvas, "Profile");
  ui::Place(card, ui::Anchor::TopLeft, {40, -205}, {600, 240});
  auto& column = card.gameObject().AddComponent<ui::VerticalStack>();
  column.padding = {36, 36, 24, 0};
  column.spacing = 8;
  GameObject& top = Row(card.gameObject(), "NameRow", 80, 8);
  // The name has no preferred width and takes what the level's 130 leaves in the row.
  ui::LayoutOf(Boxed(top, "UserNameUI", "月面ランナー", {0, 80}, 56, ui::TextAlign::MiddleLeft, theme::kText, true))
      .flexible.x = 1;
  Boxed(top, "TextLevel", "Lv 7", {130, 80}, 48, ui::TextAlign::MiddleRight, theme::kGold);
  // The bar's 340 of 500 and the text "340/500" below are separate constants, so a change to one
  // needs the same change to the other.
  ui::Slider& xp = ui::MakeSlider(card.gameObject(), "SliderXP", 0, 500, 340, false, theme::kGem);
  xp.looks.disabled = xp.looks.normal;  // display only: not draggable, but not greyed out either
  xp.SetInteractable(false);
  // 528 is the card's 600 less the padding of 36 on either side.
  ui::RectOf(xp).sizeDelta = {528, 40};
  Boxed(card.gameObject(), "TextXP", "340/500", {528, 50}, 36, ui::TextAlign::MiddleRight, theme::kTextMuted);

  ui::Place(widgets::MakeCounter(canvas, "Coins", theme::kGold, "12450").object, ui::Anchor::TopRight, {-40, -205},
            {380, 110});
  // 130 below the coins: the counter's height of 110 and a gap of 20.
  ui::Place(widgets::MakeCounter(canvas, "Gems", theme::kGem, "85").object, ui::Anchor::TopRight, {-40, -335},
            {380, 110});
}

struct Controls {
  // Pointers to buttons the scene owns, handed over so that BuildUi can add the listeners.
  ui::Button* go;
  ui::Button* open;
};

Controls BuildControls(GameObject& canvas) {
  // Controls: buttons (one disabled), a slider, an input field, fills; four rows of a column.
  ui::Image& controls = ui::MakePanel(canvas, "Controls");
  ui::Place(controls, ui::Anchor::Bottom, {0, 560}, {1000, 560});
  GameObject& c = controls.gameObject();
  auto& column = c.AddComponent<ui::VerticalStack>();
  column.padding = ui::Padding::All(40);
  column.spacing = 30;

  // Three buttons of 290 with two gaps of 25 make 920, exactly the panel's 1000 less its padding
  // of 40 on both sides. A wider button or a fourth would not fit.
  GameObject& buttons = Row(c, "Buttons", 140, 25);
  // Sets the size and returns the same button, so it can wrap the call that makes the button.
  auto size = [](ui::Button& b) -> ui::Button& {
    ui::RectOf(b).sizeDelta = {290, 140};
    return b;
  };
  ui::Button& go = size(widgets::MakePrimaryButton(buttons, "GoButton", "GO"));
  size(widgets::MakePrimaryButton(buttons, "LockedButton", "Locked")).SetInteractable(false);
  ui::Button& open = size(widgets::MakeSecondaryButton(buttons, "WindowButton", "Window"));

  // Filled to the same 920: label 210, slider 560, value 110 and two gaps of 20.
  GameObject& volumeRow = Row(c, "VolumeRow", 70, 20);
  Boxed(volumeRow, "VolumeLabel", "Volume", {210, 70}, 44);
  ui::Slider& volume = ui::MakeSlider(volumeRow, "Volume", 0, 100, 70);
  volume.wholeNumbers = true;
  ui::RectOf(volume).sizeDelta = {560, 56};
  // The text starts as "70" to match the slider's starting value, because the listener below
  // rewrites it when the value changes.
  ui::Text& volumeValue = Boxed(volumeRow, "VolumeValue", "70", {110, 70}, 44, ui::TextAlign::MiddleRight, theme::kGold);
  // The lambda refers to the label itself, which belongs to the scene and so outlives this
  // function; the label is also passed as the listener's owner.
  volume.onValueChanged.AddListener(volumeValue, [&volumeValue](float v) { volumeValue.SetText(std::to_string(static_cast<int>(v))); });

  GameObject& fields = Row(c, "Fields", 130, 30);
  ui::InputField& field = ui::MakeInputField(fields, "NameInput", "Your name");
  field.characterLimit = 12;
  ui::RectOf(field).sizeDelta = {560, 130};
  // A radial cool-down, a vertical and a horizontal charge.
  widgets::RingGauge cool = widgets::MakeRingGauge(fields, "CoolDownBack", "CoolDown", theme::kAccent, theme::kPanel, 22);
  ui::RectOf(cool.track).sizeDelta = {130, 130};
  cool.ring.SetFillAmount(0.65f);
  ui::RectOf(Filled(fields, "Charge", theme::kGold, ui::FillMethod::Vertical, 0.7f)).sizeDelta = {48, 130};
  ui::RectOf(Filled(fields, "Energy", theme::kGem, ui::FillMethod::Horizontal, 0.45f)).sizeDelta = {90, 130};

  Boxed(c, "Hint", "Symbols and emoji: ★ ✓ 🚀 \xF4\x8F\xBF\xBD", {920, 60}, 36, ui::TextAlign::MiddleLeft,
        theme::kTextMuted);
  return {&go, &open};
}

void BuildUi(engine::Engine& e) {
  GameObject& canvas = ui::MakeCanvas(e, "GalleryCanvas");

  ui::Place(widgets::MakeText(canvas, "Title", "REGOLITH RUSH", 84, theme::kText, true), ui::Anchor::Top, {0, -28},
            {900, 110});
  ui::Place(widgets::MakeText(canvas, "Subtitle", "UI gallery · every control is live", 40, theme::kTextMuted),
            ui::Anchor::Top, {0, -130}, {900, 60});
  BuildProfile(canvas);
  const Controls controls = BuildControls(canvas);

  // The ranking: 1,000 rows, only the visible ones exist.
  ui::Image& board = ui::MakePanel(canvas, "Ranking");
  ui::Place(board, ui::Anchor::Bottom, {0, 40}, {1000, 500});
  ui::Place(widgets::MakeText(board.gameObject(), "RankingTitle", "World ranking", 48, theme::kText, false,
                              ui::TextAlign::MiddleLeft),
            ui::Anchor::TopLeft, {36, -18}, {600, 70});
  ui::RecyclingList& list = ui::MakeRecyclingList(board.gameObject(), "RankingList", RowTemplate(), 110);
  // The 96 kept free at the top clears the title, which ends 18 + 70 = 88 below the board's edge.
  // That leaves 500 − 96 − 24 = 380 for the list, a little over three rows of 110 with gaps of 10.
  ui::RectOf(list).SetStretch(24, 24, 24, 96);
  list.spacing = 10;
  list.padding = 6;
  // The data source sits on the list's own object, so the two live and go together.
  list.SetDataSource(&list.gameObject().AddComponent<GalleryRows>());

  // A window over the dimmer, which catches every touch until the window closes.
  GameObject& dimmer = ui::MakeDimmer(canvas).gameObject();
  ui::Window window = ui::MakeWindow(canvas, "Window", "NOTICE", {860, 640});
  // Starts at the closed scale, so that the first opening grows from a small window instead of one
  // already at full size.
  window.object.transform().SetLocalScale({widgets::kWindowClosedScale, widgets::kWindowClosedScale, 1});
  auto& body = window.content.AddComponent<ui::VerticalStack>();
  body.spacing = 30;
  body.crossAlign = ui::Align::Center;
  ui::Text& message = widgets::MakeText(window.content, "Message",
                                        "The dimmer behind this window catches every touch until it closes.", 48,
                                        theme::kText, false, ui::TextAlign::MiddleCenter, true);
  // The message takes the spare height, which keeps the Close button at the bottom.
  ui::LayoutOf(message).flexible.y = 1;
  ui::Button& close = widgets::MakePrimaryButton(window.content, "CloseButton", "Close");
  ui::RectOf(close).sizeDelta = {360, 130};
  // Plain pointers for the listeners to copy. They run long after BuildUi has returned, when its
  // local `window` is gone but the objects it refers to remain in the scene.
  GameObject* dim = &dimmer;
  GameObject* win = &window.object;
  controls.open->onClick.AddListener(*controls.open, [dim, win] { ui::OpenWindow(*win, widgets::kOpenWindow, dim); });
  // Shared by the Close button and the window's own close button, so either way the window and the
  // dimmer go together.
  const auto shut = [dim, win] { ui::CloseWindow(*win, widgets::kCloseWindow, dim); };
  close.onClick.AddListener(close, shut);
  window.closeButton.onClick.AddListener(window.closeButton, shut);
  ui::Button& go = *controls.go;
  go.onClick.AddListener(go, [&go] {
    // A nudge: the stack placed it, so the nudge goes out and back to where it stands.
    const float x = ui::RectOf(go).anchoredPosition.x;
    // The way back starts when the way out has finished, so two tweens do not pull at the position
    // together. `x` is copied into the callback because the click handler has returned by then.
    ui::tween::AnchorPosX(ui::RectOf(go), x + 20, 0.12f).OnComplete([&go, x] {
      ui::tween::AnchorPosX(ui::RectOf(go), x, 0.2f).SetEase(engine::Ease::OutBack);
    });
  });
}

}  // namespace

// The backdrop is complete before the pause, and the interface is built when the engine resumes
// the coroutine. `engine` is a reference used on both sides of the pause, so it must stay alive
// until the build ends.
engine::SceneBuild BuildGallery(engine::Engine& engine) {
  BuildBackdrop(engine);
  co_yield 0.5f;
  BuildUi(engine);
}

}  // namespace scenes
