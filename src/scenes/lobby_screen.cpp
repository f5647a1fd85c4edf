// The lobby's screen: the three corner groups with every lobby button, the Go button, the message
// strip, the dimmer with its "Connecting…" note, the layer for windows and the fade into the run.
//
// The departure slides the groups to fixed anchored positions (左下 and 左上 to -320, 右上 and Go to
// 210), so each group's pivot sits near the edge it leaves by: 左上's and 左下's pivots lie 290
// units inside their right edges and 右上's 185 inside its left edge, so those slides carry the
// groups wholly off the screen whatever their width. Go leaves by a slide of only 223 units, less
// than its width: it rides a rail (SlideRail) on which a unit is 2.5 canvas units, so the same slide
// carries it 558 canvas units, off the screen. The shop panel rides one the same way (lobby_windows).
//
// Draw order (the canvas' children): corner groups, Go, NoEnergy, Dimed, ConnectingPanel, windows,
// message strip, LoadingPanel, DimedStart.

#include <string>

#include "engine/core/time.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "lobby/lobby_maneger.h"
#include "scenes/lobby_scene_parts.h"
#include "scenes/lobby_ui.h"
#include "scenes/results_ui.h"
#include "widgets/theme.h"

namespace scenes {

namespace {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;

constexpr float kMargin = 30.0f;
constexpr float kGoRailScale = 2.5f;
constexpr float kGoHiddenX = 210.0f;  // where Go waits off the screen until it slides in
const glm::vec4 kEnergyGreen{0.55f, 0.95f, 0.45f, 1.0f};
const glm::vec4 kWarning{1.0f, 0.32f, 0.28f, 1.0f};

// A corner group: fixed size at a corner, its pivot `pivotX` along its width.
GameObject& CornerGroup(GameObject& canvas, const char* name, glm::vec2 corner, float pivotX, glm::vec2 at,
                        glm::vec2 size) {
  GameObject& group = ui::MakeGroup(canvas, name);
  ui::RectTransform& rect = ui::RectOf(group);
  rect.SetFixed(corner, at, size);
  rect.pivot = {pivotX, corner.y};
  return group;
}

// A square tile button with a big glyph and a short caption under it: the lobby's icon buttons.
ui::Button& Tile(GameObject& parent, const char* name, const char* glyph, const char* caption, glm::vec4 colour,
                 glm::vec2 at) {
  ui::Button& b = ui::MakeButton(parent, name, "", theme::kPanelRaised, theme::kText);
  ui::RectOf(b).SetFixed({0.0f, 1.0f}, at, {170.0f, 180.0f});
  ui::RectOf(b).pivot = {0.0f, 1.0f};
  ui::Image& icon = GlyphDisc(b.gameObject(), "Icon", glyph, colour, 96.0f);
  ui::RectOf(icon).SetFixed({0.5f, 1.0f}, {0.0f, -18.0f}, {96.0f, 96.0f});
  ui::Text& text = LobbyLabel(b.gameObject(), "Caption", caption, 30.0f, theme::kText, true);
  ui::RectOf(text).SetFixed({0.5f, 0.0f}, {0.0f, 16.0f}, {166.0f, 44.0f});
  return b;
}

// A currency pill of the top-right group: icon, value, and a round "+" that opens where to get more.
ui::Text& Counter(GameObject& group, const char* name, const char* glyph, glm::vec4 colour, float y,
                  ui::Button** plusOut) {
  ui::Image& pill = ui::MakePanel(group, name, theme::kPanel, 50.0f);
  ui::RectOf(pill).SetFixed({0.0f, 1.0f}, {0.0f, y}, {390.0f, 100.0f});
  ui::RectOf(pill).pivot = {0.0f, 1.0f};
  ui::Image& icon = GlyphDisc(pill.gameObject(), "Icon", glyph, colour, 76.0f);
  ui::RectOf(icon).SetFixed({0.0f, 0.5f}, {12.0f, 0.0f}, {76.0f, 76.0f});
  ui::RectOf(icon).pivot = {0.0f, 0.5f};
  ui::Text& value = LobbyLabel(pill.gameObject(), "Value", "0", 48.0f, theme::kText, true, ui::TextAlign::MiddleRight);
  ui::RectOf(value).SetStretch(100.0f, 0.0f, 100.0f, 0.0f);
  ui::Button& plus = ui::MakeButton(pill.gameObject(), "Plus", "+", colour, theme::kTextDark);
  ui::RectOf(plus).SetFixed({1.0f, 0.5f}, {-12.0f, 0.0f}, {76.0f, 76.0f});
  ui::RectOf(plus).pivot = {1.0f, 0.5f};
  *plusOut = &plus;
  return value;
}

// 左上: who the player is: helmet disc, name, level badge, experience bar.
void BuildProfileCard(GameObject& canvas, lobby::LobbyManeger& lobby) {
  constexpr glm::vec2 kSize{600.0f, 250.0f};
  constexpr float kPivot = 1.0f - 290.0f / kSize.x;
  GameObject& group = CornerGroup(canvas, "左上", {0.0f, 1.0f}, kPivot, {kMargin + kPivot * kSize.x, -60.0f}, kSize);
  lobby.左上 = group;
  ui::Image& card = ui::MakePanel(group, "Profile", theme::kPanel, 44.0f);
  ui::RectOf(card).SetStretch();
  GameObject& c = card.gameObject();
  ui::Image& avatar = GlyphDisc(c, "Avatar", "✦", theme::kAccent, 130.0f);
  ui::RectOf(avatar).SetFixed({0.0f, 1.0f}, {24.0f, -24.0f}, {130.0f, 130.0f});
  ui::RectOf(avatar).pivot = {0.0f, 1.0f};
  ui::Text& name = LobbyLabel(c, "UserNameUI", "", 50.0f, theme::kText, true, ui::TextAlign::MiddleLeft);
  ui::RectOf(name).SetFixed({0.0f, 1.0f}, {176.0f, -30.0f}, {400.0f, 64.0f});
  ui::RectOf(name).pivot = {0.0f, 1.0f};
  lobby.UserNameUI = name;
  ui::Text& caption = LobbyLabel(c, "LevelCaption", "LEVEL", 32.0f, theme::kTextMuted, true, ui::TextAlign::MiddleLeft);
  ui::RectOf(caption).SetFixed({0.0f, 1.0f}, {176.0f, -104.0f}, {130.0f, 50.0f});
  ui::RectOf(caption).pivot = {0.0f, 1.0f};
  ui::Text& level = LobbyLabel(c, "TextLevel", "0", 46.0f, theme::kGold, true, ui::TextAlign::MiddleLeft);
  ui::RectOf(level).SetFixed({0.0f, 1.0f}, {300.0f, -100.0f}, {200.0f, 56.0f});
  ui::RectOf(level).pivot = {0.0f, 1.0f};
  lobby.TextLevel = level;
  ui::Slider& bar = ui::MakeSlider(c, "SliderXP", 0.0f, 50.0f, 0.0f, false, theme::kAccent);
  bar.SetInteractable(false);
  ui::RectOf(bar).SetFixed({0.5f, 0.0f}, {0.0f, 24.0f}, {552.0f, 52.0f});
  ui::RectOf(bar).pivot = {0.5f, 0.0f};
  lobby.SliderXP = bar;
  ui::Text& xp = LobbyLabel(bar.gameObject(), "TextXP", "0/50", 32.0f, theme::kText, true);
  ui::RectOf(xp).SetStretch();
  lobby.TextXP = xp;
}

// 右上: coins, gems, energy, and the settings gear.
void BuildCurrencies(GameObject& canvas, lobby::LobbyManeger& lobby) {
  constexpr glm::vec2 kSize{390.0f, 480.0f};
  constexpr float kPivot = 185.0f / kSize.x;
  GameObject& group =
      CornerGroup(canvas, "右上", {1.0f, 1.0f}, kPivot, {-(kMargin + (1.0f - kPivot) * kSize.x), -60.0f}, kSize);
  lobby.右上 = group;
  ui::Button* plus = nullptr;
  lobby.TextCoin = Counter(group, "Coins", "$", theme::kGold, 0.0f, &plus);
  Bind(*plus, lobby, &lobby::LobbyManeger::ShopPanelOpen);
  lobby.TextGem = Counter(group, "Gems", "◆", theme::kGem, -120.0f, &plus);
  Bind(*plus, lobby, &lobby::LobbyManeger::ShopPanelOpen);
  lobby.TextEnergy = Counter(group, "Energy", "⚡", kEnergyGreen, -240.0f, &plus);
  Bind(*plus, lobby, &lobby::LobbyManeger::OpenEnergyWindow);
  ui::Button& settings = ui::MakeButton(group, "SettingsButton", "", theme::kPanelRaised, theme::kText);
  ui::RectOf(settings).SetFixed({1.0f, 1.0f}, {0.0f, -364.0f}, {110.0f, 110.0f});
  ui::RectOf(settings).pivot = {1.0f, 1.0f};
  ui::Text& gear = LobbyLabel(settings.gameObject(), "Glyph", "⚙", 70.0f, theme::kText);
  ui::RectOf(gear).SetStretch();
  Bind(settings, lobby, &lobby::LobbyManeger::SettingPanelOpen);
}

// 左下: the lobby's other places, as icon tiles in two columns.
ui::Button& BuildPlaces(GameObject& canvas, lobby::LobbyManeger& lobby) {
  constexpr glm::vec2 kSize{360.0f, 580.0f};
  constexpr float kPivot = 1.0f - 290.0f / kSize.x;
  GameObject& group = CornerGroup(canvas, "左下", {0.0f, 0.0f}, kPivot, {kMargin + kPivot * kSize.x, 150.0f}, kSize);
  lobby.左下 = group;
  using L = lobby::LobbyManeger;
  Bind(Tile(group, "ShopButton", "$", "SHOP", theme::kGold, {0.0f, 0.0f}), lobby, &L::ShopPanelOpen);
  ui::Button& items = Tile(group, "ItemsButton", "❖", "ITEMS", theme::kAccent, {190.0f, 0.0f});
  Bind(Tile(group, "RankingButton", "♛", "RANKING", theme::kGem, {0.0f, -200.0f}), lobby, &L::OpenRanking);
  Bind(Tile(group, "FeedbackButton", "✉", "FEEDBACK", theme::kSecondary, {190.0f, -200.0f}), lobby, &L::OpenFeedbackWin);
  Bind(Tile(group, "PresentButton", "★", "GIFT CODE", glm::vec4(0.95f, 0.45f, 0.75f, 1.0f), {0.0f, -400.0f}), lobby,
       &L::OpenPresentWin);
  return items;
}

// Go, on its rail (see the top of this file), and the no-energy note above it.
void BuildGo(GameObject& canvas, lobby::LobbyManeger& lobby) {
  GameObject& rail = SlideRail(canvas, "GoRail", {1.0f, 0.0f}, kGoRailScale);
  ui::Button& go = ui::MakeButton(rail, "GoButton", "GO", theme::kAccent, theme::kTextDark);
  ui::RectOf(go).SetFixed({1.0f, 0.0f}, {kGoHiddenX, 150.0f / kGoRailScale}, {475.0f, 210.0f});
  ui::RectOf(go).pivot = {1.0f, 0.0f};
  OnRail(go.gameObject(), kGoRailScale);
  if (auto* label = go.transform().Find("Label")) {
    ui::Text& text = *label->gameObject().GetComponent<ui::Text>();
    text.fontSize = 110.0f;
    ui::RectOf(text).SetStretch(16.0f, 60.0f, 16.0f, 6.0f);
  }
  ui::Text& cost = LobbyLabel(go.gameObject(), "Cost", "⚡ 1", 40.0f, theme::kTextDark, true);
  ui::RectOf(cost).SetFixed({0.5f, 0.0f}, {0.0f, 18.0f}, {300.0f, 52.0f});
  ui::RectOf(cost).pivot = {0.5f, 0.0f};
  Bind(go, lobby, &lobby::LobbyManeger::GetGoButton);
  lobby.GoButton = go;

  ui::Button& none = ui::MakeButton(canvas, "NoEnergy", "NO ENERGY  ⚡+", kWarning, theme::kText);
  ui::RectOf(none).SetFixed({1.0f, 0.0f}, {-kMargin, 400.0f}, {470.0f, 90.0f});
  ui::RectOf(none).pivot = {1.0f, 0.0f};
  if (auto* label = none.transform().Find("Label")) label->gameObject().GetComponent<ui::Text>()->fontSize = 40.0f;
  Bind(none, lobby, &lobby::LobbyManeger::OpenEnergyWindow);
  none.gameObject().SetActive(false);
  lobby.NoEnergy = none.gameObject();
}

// Spins the "Connecting…" ring on real time.
class Spinner : public engine::Behaviour {
 public:
  void Update() override {
    if (auto* ring = gameObject().GetComponent<ui::Image>()) {
      turn_ = turn_ + engine::Time::unscaledDeltaTime() * 0.9f;
      if (turn_ >= 2.0f) turn_ -= 2.0f;
      ring->fillClockwise = turn_ < 1.0f;
      ring->SetFillAmount(turn_ < 1.0f ? turn_ : 2.0f - turn_);
    }
  }

 private:
  float turn_ = 0.0f;
};

GameObject& BuildConnecting(GameObject& canvas) {
  ui::Image& card = ui::MakePanel(canvas, "ConnectingPanel", theme::kPanel, 44.0f);
  ui::RectOf(card).SetFixed({0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 300.0f});
  ui::UiSystem& system = canvas.engine().Service<ui::UiSystem>();
  ui::Image& track = ui::MakeImage(card.gameObject(), "Track", theme::kTrack, system.DiscSprite());
  ui::RectOf(track).SetFixed({0.5f, 1.0f}, {0.0f, -40.0f}, {120.0f, 120.0f});
  ui::RectOf(track).pivot = {0.5f, 1.0f};
  ui::Image& ring = ui::MakeImage(track.gameObject(), "Ring", theme::kAccent, system.DiscSprite());
  ring.type = ui::ImageType::Filled;
  ring.fillMethod = ui::FillMethod::Radial360;
  ring.fillOrigin = ui::FillOrigin::Top;
  ui::RectOf(ring).SetStretch();
  ring.gameObject().AddComponent<Spinner>();
  ui::Image& hole = ui::MakeImage(track.gameObject(), "Hole", theme::kPanel, system.DiscSprite());
  ui::RectOf(hole).SetStretch(16.0f, 16.0f, 16.0f, 16.0f);
  ui::Text& text = LobbyLabel(card.gameObject(), "Text", "Connecting…", 48.0f, theme::kText, true);
  ui::RectOf(text).SetFixed({0.5f, 0.0f}, {0.0f, 40.0f}, {560.0f, 70.0f});
  ui::RectOf(text).pivot = {0.5f, 0.0f};
  card.gameObject().SetActive(false);
  return card.gameObject();
}

}  // namespace

LobbyScreen BuildLobbyScreen(engine::Engine& e, lobby::LobbyManeger& lobby) {
  LobbyScreen screen;
  screen.lobby = &lobby;
  GameObject& canvas = ui::MakeCanvas(e, "LobbyCanvas", 10);
  screen.canvas = &canvas;

  BuildProfileCard(canvas, lobby);
  BuildCurrencies(canvas, lobby);
  screen.itemsButton = &BuildPlaces(canvas, lobby);
  BuildGo(canvas, lobby);

  lobby.Dimed = ui::MakeDimmer(canvas, "Dimed").gameObject();
  lobby.ConnectingPanel = BuildConnecting(canvas);
  GameObject& windows = ui::MakeGroup(canvas, "Windows");
  ui::RectOf(windows).SetStretch();
  screen.windows = &windows;

  const MessageStripParts strip = BuildMessageStrip(canvas);
  lobby.MessagePanel = *strip.panel;
  lobby.BottomText = *strip.text;
  lobby.LoadingPanel = BuildLoadingCover(canvas);

  ui::Image& fade = ui::MakeImage(canvas, "DimedStart", glm::vec4(0.0f, 0.0f, 0.02f, 1.0f));
  ui::RectOf(fade).SetStretch();
  fade.type = ui::ImageType::Filled;
  fade.fillMethod = ui::FillMethod::Vertical;
  fade.fillOrigin = ui::FillOrigin::Top;  // a curtain drawn down over the base as the ship leaves
  fade.SetFillAmount(0.0f);
  fade.gameObject().SetActive(false);
  lobby.DimedStart = fade;
  return screen;
}

}  // namespace scenes
