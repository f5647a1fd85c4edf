// The lobby's own windows, built into the screen's window layer (over the dimmer): settings, energy,
// the shop panel, and the "You are number one!" panel.
//
// The scale windows start hidden at 0.2 (MakeLobbyWindow). The shop panel drops in from above: its
// anchored vertical position goes from 1000 (hidden) to 0 (shown), a slide shorter than the panel is
// tall, so it rides a rail (SlideRail) on which 1000 units clear the top of any phone.

#include "engine/ui/anchors.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_builders.h"
#include "lobby/lobby_maneger.h"
#include "lobby/sound_settings_block.h"
#include "scenes/lobby_scene_parts.h"
#include "scenes/lobby_ui.h"
#include "widgets/widgets.h"
#include "widgets/window_tweens.h"

namespace scenes {

namespace {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;
using L = lobby::LobbyManeger;

constexpr float kShopRailScale = 2.5f;
constexpr glm::vec2 kShopSize{1000.0f, 1640.0f};
constexpr float kShopTopGap = 70.0f;  // between the top of the screen and the shown panel

// A column that fills a window's content area.
GameObject& Column(GameObject& content, float spacing) {
  GameObject& column = ui::MakeGroup(content, "Column");
  ui::Place(column, ui::Anchor::Stretch);
  auto& stack = column.AddComponent<ui::VerticalStack>();
  stack.spacing = spacing;
  stack.crossAlign = ui::Align::Center;
  return column;
}

void BuildSettings(LobbyScreen& s) {
  ui::Window w = MakeLobbyWindow(*s.windows, "SettingPanel", "SETTINGS", {940.0f, 960.0f});
  Bind(w.closeButton, *s.lobby, &L::SettingPanelClose);
  GameObject& column = Column(w.content, 30.0f);
  widgets::MakeText(column, "Sound", "SOUND", theme::kSmallSize, theme::kTextMuted, true);
  lobby::SoundSettingsBlock sound = lobby::BuildSoundSettings(column);
  ui::LayoutOf(sound.root).preferred = {840.0f, lobby::kSoundSettingsHeight};
  s.settingsContent = &column;
  s.lobby->SettingPanel = w.object;
}

void BuildEnergyWindow(LobbyScreen& s) {
  // Opened at scale 0.7, so it is laid out at 1 / 0.7 of its size on the screen.
  ui::Window w = MakeLobbyWindow(*s.windows, "EnergyWindow", "ENERGY", {1280.0f, 1180.0f});
  Bind(w.closeButton, *s.lobby, &L::CloseEnergyWindow);
  GameObject& column = Column(w.content, 20.0f);
  ui::Image& bolt = GlyphDisc(column, "Icon", "⚡", theme::kEnergy, 200.0f);
  ui::LayoutOf(bolt).preferred = {200.0f, 200.0f};
  s.lobby->EnergyTextinWin = widgets::MakeText(column, "EnergyTextinWin", "0/5", 120.0f, theme::kText, true);
  s.lobby->EnergyTextinWin->overflow = ui::TextOverflow::Shrink;
  widgets::MakeText(column, "NextCaption", "NEXT POINT IN", 52.0f, theme::kTextMuted, true);
  s.lobby->EnergyTimeText = widgets::MakeText(column, "EnergyTimeText", "", 84.0f, theme::kGold, true);
  ui::LayoutOf(ui::MakeGroup(column, "Gap")).flexible.y = 1;
  ui::Button& watch = widgets::MakePrimaryButton(column, "WatchVideoButton", "▶  WATCH A VIDEO  +1 ⚡");
  ui::LayoutOf(watch).preferred = {1000.0f, 200.0f};
  watch.transform().Find("Label")->gameObject().GetComponent<ui::Text>()->fontSize = 70.0f;
  Bind(watch, *s.lobby, &L::ShowAd);
  s.lobby->EnergyWindow = w.object;
}

// A purse pill of the shop: the currency's disc and the player's amount.
engine::ui::Text& Purse(GameObject& parent, const char* name, const char* glyph, glm::vec4 colour) {
  widgets::Counter counter = widgets::MakeCounter(parent, name, colour);
  ui::LayoutOf(counter.object).preferred = {420.0f, 104.0f};
  counter.icon.gameObject().SetActive(false);
  ui::Image& disc = GlyphDisc(counter.object, "Glyph", glyph, colour, 72.0f);
  ui::Place(disc, ui::Anchor::Left, {20.0f, 0.0f}, {72.0f, 72.0f});
  return counter.value;
}

void BuildShop(LobbyScreen& s) {
  GameObject& rail = SlideRail(*s.windows, "ShopRail", {0.5f, 1.0f}, kShopRailScale);
  ui::Window w = ui::MakeWindow(rail, "ShopPanel", "SHOP", kShopSize);
  w.panel.color.a = 0.99f;  // a full page: the lobby behind it is not dimmed
  ui::RectTransform& rect = ui::Place(w.object, ui::Anchor::Top, {0.0f, widgets::kSlideInHiddenY}, kShopSize);
  rect.pivot = {0.5f, 1.0f + kShopTopGap / kShopSize.y};
  OnRail(w.object, kShopRailScale);
  Bind(w.closeButton, *s.lobby, &L::ShopPanelClose);

  GameObject& purse = ui::MakeGroup(w.content, "Purse");
  ui::Place(purse, ui::Anchor::StretchTop, {0.0f, 0.0f}, {0.0f, 104.0f});
  auto& row = purse.AddComponent<ui::HorizontalStack>();
  row.spacing = 40.0f;
  row.alignment = ui::Align::Center;
  s.lobby->TextCoinInShop = Purse(purse, "Coins", "$", theme::kGold);
  s.lobby->TextGemInShop = Purse(purse, "Gems", "◆", theme::kGem);

  GameObject& list = ui::MakeGroup(w.content, "ShopList");
  ui::RectOf(list).SetStretch(0.0f, 0.0f, 0.0f, 140.0f);
  s.shopList = &list;
  s.lobby->ShopPanel = w.object;
}

// "You are number one!": the first time the player is seen at the top of the ranking. Its own
// backdrop keeps touches from the lobby behind it; its button closes it (no lobby operation does).
void BuildBeOne(LobbyScreen& s) {
  GameObject& back = ui::MakeDimmer(*s.windows, "BeOneOanel").gameObject();
  widgets::Card card = widgets::MakeTitledCard(back, "Card", "You are number one!", {900.0f, 800.0f});
  ui::Place(card.panel, ui::Anchor::Center, {0.0f, 60.0f}, {900.0f, 800.0f});
  card.panel.color = glm::vec4(0.16f, 0.12f, 0.05f, 0.97f);
  card.title.color = theme::kGold;
  auto* body = card.body.GetComponent<ui::VerticalStack>();
  if (body != nullptr) body->crossAlign = ui::Align::Center;
  ui::Image& crown = GlyphDisc(card.body, "Crown", "♛", theme::kGold, 240.0f);
  ui::LayoutOf(crown).preferred = {240.0f, 240.0f};
  widgets::MakeText(card.body, "Body", "The King item is yours in every run.", 42.0f);
  ui::LayoutOf(ui::MakeGroup(card.body, "Gap")).flexible.y = 1;
  ui::Button& ok = widgets::MakePrimaryButton(card.body, "OkButton", "GREAT!");
  ok.gameObject().GetComponent<ui::Image>()->color = theme::kGold;
  engine::Ref<GameObject> panel(back);
  ok.onClick.AddListener(ok, [panel] {
    if (panel) panel->SetActive(false);
  });
  auto& scope = back.AddComponent<ui::FocusScope>();  // over the lobby like a window: the focus stays here
  scope.first = ok;
  scope.cancel = ok;
  s.lobby->BeOneOanel = back;
}

}  // namespace

void BuildLobbyWindows(LobbyScreen& s) {
  BuildSettings(s);
  BuildEnergyWindow(s);
  BuildShop(s);
  BuildBeOne(s);
}

}  // namespace scenes
