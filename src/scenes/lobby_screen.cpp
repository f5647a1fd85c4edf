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
// Draw order (the canvas' children): corner groups, Go, NoEnergy, Dimed, LoadingPanel ("Connecting…"),
// windows, message strip, DimedStart.

#include <string>

#include "engine/ui/anchors.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_builders.h"
#include "lobby/lobby_maneger.h"
#include "scenes/lobby_scene_parts.h"
#include "scenes/lobby_ui.h"
#include "scenes/results_ui.h"
#include "widgets/widgets.h"

namespace scenes {

namespace {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;
using L = lobby::LobbyManeger;

constexpr float kMargin = 30.0f;
constexpr float kTop = 60.0f;          // the corner groups' distance from the top edge
constexpr float kBottom = 240.0f;      // ... and from the bottom edge, above the message strip
constexpr float kGoRailScale = 2.5f;
constexpr float kGoHiddenX = 210.0f;  // where Go waits off the screen until it slides in
const glm::vec4 kWarning{1.0f, 0.32f, 0.28f, 1.0f};

// A corner group: `size` at `anchor`, its pivot `pivotX` along its width, its visible edge `kMargin`
// from the screen's side.
GameObject& CornerGroup(GameObject& canvas, const char* name, ui::Anchor anchor, float pivotX, glm::vec2 size) {
  GameObject& group = ui::MakeGroup(canvas, name);
  ui::RectTransform& rect = ui::Place(group, anchor, {0.0f, 0.0f}, size);
  const bool left = rect.anchorMin.x == 0.0f;
  rect.pivot.x = pivotX;
  rect.anchoredPosition = {left ? kMargin + pivotX * size.x : -(kMargin + (1.0f - pivotX) * size.x),
                           rect.anchorMin.y == 1.0f ? -kTop : kBottom};
  return group;
}

// A square tile button with a big glyph and a short caption under it: the lobby's icon buttons.
ui::Button& Tile(GameObject& parent, const char* name, const char* glyph, const char* caption, glm::vec4 colour) {
  ui::Button& b = ui::MakeButton(parent, name, "", theme::kPanelRaised, theme::kText);
  ui::Image& icon = GlyphDisc(b.gameObject(), "Icon", glyph, colour, 96.0f);
  ui::Place(icon, ui::Anchor::Top, {0.0f, -18.0f}, {96.0f, 96.0f});
  ui::Text& text = widgets::MakeText(b.gameObject(), "Caption", caption, 30.0f, theme::kText, true);
  ui::Place(text, ui::Anchor::Bottom, {0.0f, 16.0f}, {166.0f, 44.0f});
  return b;
}

// A currency counter of the top-right group with a round "+" that opens where to get more.
ui::Text& Counter(GameObject& group, const char* name, const char* glyph, glm::vec4 colour, ui::Button** plusOut) {
  widgets::Counter counter = widgets::MakeCounter(group, name, colour);
  ui::LayoutOf(counter.object).preferred = {390.0f, 104.0f};
  counter.icon.gameObject().SetActive(false);
  ui::Image& disc = GlyphDisc(counter.object, "Glyph", glyph, colour, 76.0f);
  ui::Place(disc, ui::Anchor::Left, {14.0f, 0.0f}, {76.0f, 76.0f});
  ui::RectOf(counter.value).SetStretch(100.0f, 0.0f, 104.0f, 0.0f);
  ui::Button& plus = ui::MakeButton(counter.object, "Plus", "+", colour, theme::kTextDark);
  ui::Place(plus, ui::Anchor::Right, {-14.0f, 0.0f}, {76.0f, 76.0f});
  *plusOut = &plus;
  return counter.value;
}

// 左上: who the player is: helmet disc, name, level, experience bar.
void BuildProfileCard(GameObject& canvas, L& lobby) {
  constexpr glm::vec2 kSize{600.0f, 250.0f};
  GameObject& group = CornerGroup(canvas, "左上", ui::Anchor::TopLeft, 1.0f - 290.0f / kSize.x, kSize);
  lobby.左上 = group;
  ui::Image& card = ui::MakePanel(group, "Profile", theme::kChip, theme::kCardRadius);
  ui::Place(card, ui::Anchor::Stretch);
  GameObject& c = card.gameObject();
  ui::Image& avatar = GlyphDisc(c, "Avatar", "✦", theme::kAccent, 130.0f);
  ui::Place(avatar, ui::Anchor::TopLeft, {24.0f, -24.0f}, {130.0f, 130.0f});
  lobby.UserNameUI = widgets::MakeText(c, "UserNameUI", "", 50.0f, theme::kText, true, ui::TextAlign::MiddleLeft);
  lobby.UserNameUI->overflow = ui::TextOverflow::Ellipsis;  // the player's name: whatever it holds, one line
  ui::Place(*lobby.UserNameUI, ui::Anchor::TopLeft, {176.0f, -30.0f}, {400.0f, 64.0f});
  ui::Text& caption = widgets::MakeText(c, "LevelCaption", "LEVEL", 32.0f, theme::kTextMuted, true, ui::TextAlign::MiddleLeft);
  ui::Place(caption, ui::Anchor::TopLeft, {176.0f, -104.0f}, {130.0f, 50.0f});
  lobby.TextLevel = widgets::MakeText(c, "TextLevel", "0", 46.0f, theme::kGold, true, ui::TextAlign::MiddleLeft);
  lobby.TextLevel->overflow = ui::TextOverflow::Shrink;
  ui::Place(*lobby.TextLevel, ui::Anchor::TopLeft, {300.0f, -100.0f}, {200.0f, 56.0f});
  ui::Slider& bar = ui::MakeSlider(c, "SliderXP", 0.0f, 50.0f, 0.0f, false, theme::kAccent);
  bar.SetInteractable(false);
  ui::Place(bar, ui::Anchor::Bottom, {0.0f, 24.0f}, {552.0f, 52.0f});
  lobby.SliderXP = bar;
  lobby.TextXP = widgets::MakeText(bar.gameObject(), "TextXP", "0/50", 32.0f, theme::kText, true);
  lobby.TextXP->overflow = ui::TextOverflow::Shrink;
  ui::Place(*lobby.TextXP, ui::Anchor::Stretch);
}

// 右上: coins, gems, energy, and the settings gear, in a column.
void BuildCurrencies(GameObject& canvas, L& lobby) {
  constexpr glm::vec2 kSize{390.0f, 480.0f};
  GameObject& group = CornerGroup(canvas, "右上", ui::Anchor::TopRight, 185.0f / kSize.x, kSize);
  lobby.右上 = group;
  auto& column = group.AddComponent<ui::VerticalStack>();
  column.spacing = 16.0f;
  column.crossAlign = ui::Align::End;
  ui::Button* plus = nullptr;
  lobby.TextCoin = Counter(group, "Coins", "$", theme::kGold, &plus);
  Bind(*plus, lobby, &L::ShopPanelOpen);
  lobby.TextGem = Counter(group, "Gems", "◆", theme::kGem, &plus);
  Bind(*plus, lobby, &L::ShopPanelOpen);
  lobby.TextEnergy = Counter(group, "Energy", "⚡", theme::kEnergy, &plus);
  Bind(*plus, lobby, &L::OpenEnergyWindow);
  ui::Button& settings = ui::MakeButton(group, "SettingsButton", "", theme::kChip, theme::kText);
  ui::LayoutOf(settings).preferred = {110.0f, 110.0f};
  ui::Text& gear = widgets::MakeText(settings.gameObject(), "Glyph", "⚙", 70.0f);
  ui::Place(gear, ui::Anchor::Stretch);
  Bind(settings, lobby, &L::SettingPanelOpen);
}

// 左下: the lobby's other places, as icon tiles in two columns.
ui::Button& BuildPlaces(GameObject& canvas, L& lobby) {
  constexpr glm::vec2 kSize{360.0f, 580.0f};
  GameObject& group = CornerGroup(canvas, "左下", ui::Anchor::BottomLeft, 1.0f - 290.0f / kSize.x, kSize);
  lobby.左下 = group;
  auto& grid = group.AddComponent<ui::GridLayout>();
  grid.cellSize = {170.0f, 180.0f};
  grid.cellSpacing = {20.0f, 20.0f};
  grid.columns = 2;
  Bind(Tile(group, "ShopButton", "$", "SHOP", theme::kGold), lobby, &L::ShopPanelOpen);
  ui::Button& items = Tile(group, "ItemsButton", "❖", "ITEMS", theme::kAccent);
  Bind(Tile(group, "RankingButton", "♛", "RANKING", theme::kGem), lobby, &L::OpenRanking);
  Bind(Tile(group, "FeedbackButton", "✉", "FEEDBACK", theme::kSecondary), lobby, &L::OpenFeedbackWin);
  Bind(Tile(group, "PresentButton", "★", "GIFT CODE", glm::vec4(0.95f, 0.45f, 0.75f, 1.0f)), lobby, &L::OpenPresentWin);
  return items;
}

// Go, on its rail (see the top of this file), and the no-energy note above it.
void BuildGo(GameObject& canvas, L& lobby) {
  GameObject& rail = SlideRail(canvas, "GoRail", {1.0f, 0.0f}, kGoRailScale);
  ui::Button& go = widgets::MakePrimaryButton(rail, "GoButton", "GO");
  ui::Place(go, ui::Anchor::BottomRight, {kGoHiddenX, kBottom / kGoRailScale}, {475.0f, 210.0f});
  OnRail(go.gameObject(), kGoRailScale);
  ui::Text& label = *go.transform().Find("Label")->gameObject().GetComponent<ui::Text>();
  label.fontSize = 110.0f;
  ui::RectOf(label).SetStretch(16.0f, 60.0f, 16.0f, 6.0f);
  ui::Text& cost = widgets::MakeText(go.gameObject(), "Cost", "⚡ 1", 40.0f, theme::kTextDark, true);
  ui::Place(cost, ui::Anchor::Bottom, {0.0f, 18.0f}, {300.0f, 52.0f});
  Bind(go, lobby, &L::GetGoButton);
  lobby.GoButton = go;

  ui::Button& none = ui::MakeButton(canvas, "NoEnergy", "NO ENERGY  ⚡+", kWarning, theme::kText);
  ui::Place(none, ui::Anchor::BottomRight, {-kMargin, kBottom + 240.0f}, {470.0f, 90.0f});
  none.transform().Find("Label")->gameObject().GetComponent<ui::Text>()->fontSize = 40.0f;
  Bind(none, lobby, &L::OpenEnergyWindow);
  none.gameObject().SetActive(false);
  lobby.NoEnergy = none.gameObject();
}

// LoadingPanel: "Connecting…" with a spinner, over the dimmer while the rank is on its way; shown from
// the start until the profile is filled in.
GameObject& BuildConnecting(GameObject& canvas) {
  ui::Image& card = ui::MakePanel(canvas, "LoadingPanel", theme::kPanel, theme::kCardRadius);
  ui::Place(card, ui::Anchor::Center, {0.0f, 0.0f}, {620.0f, 300.0f});
  widgets::RingGauge spinner = widgets::MakeRingGauge(card.gameObject(), "Track", "Ring", theme::kAccent, theme::kPanel, 16.0f);
  ui::Place(spinner.track, ui::Anchor::Top, {0.0f, -40.0f}, {120.0f, 120.0f});
  SpinOnRealTime(spinner.ring);
  ui::Text& text = widgets::MakeText(card.gameObject(), "Text", "Connecting…", 48.0f, theme::kText, true);
  ui::Place(text, ui::Anchor::Bottom, {0.0f, 40.0f}, {560.0f, 70.0f});
  return card.gameObject();
}

}  // namespace

LobbyScreen BuildLobbyScreen(engine::Engine& e, L& lobby) {
  LobbyScreen screen;
  screen.lobby = &lobby;
  GameObject& canvas = ui::MakeCanvas(e, "LobbyCanvas", 10);
  screen.canvas = &canvas;

  BuildProfileCard(canvas, lobby);
  BuildCurrencies(canvas, lobby);
  screen.itemsButton = &BuildPlaces(canvas, lobby);
  BuildGo(canvas, lobby);
  // A game controller steers a focus over the lobby's buttons; it starts on Go.
  canvas.AddComponent<ui::FocusScope>().first = *lobby.GoButton;

  lobby.Dimed = ui::MakeDimmer(canvas, "Dimed").gameObject();
  lobby.LoadingPanel = BuildConnecting(canvas);
  GameObject& windows = ui::MakeGroup(canvas, "Windows");
  ui::Place(windows, ui::Anchor::Stretch);
  screen.windows = &windows;

  const MessageStripParts strip = BuildMessageStrip(canvas);
  lobby.MessagePanel = *strip.panel;
  lobby.BottomText = *strip.text;

  ui::Image& fade = ui::MakeImage(canvas, "DimedStart", glm::vec4(0.0f, 0.0f, 0.02f, 1.0f));
  ui::Place(fade, ui::Anchor::Stretch);
  fade.type = ui::ImageType::Filled;
  fade.fillMethod = ui::FillMethod::Vertical;
  fade.fillOrigin = ui::FillOrigin::Top;  // a curtain drawn down over the base as the ship leaves
  fade.SetFillAmount(0.0f);
  fade.gameObject().SetActive(false);
  lobby.DimedStart = fade;
  return screen;
}

}  // namespace scenes
