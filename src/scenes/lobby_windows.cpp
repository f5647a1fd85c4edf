// The lobby's own windows, built into the screen's window layer (over the dimmer): settings, energy,
// the shop panel, and the "You are number one!" panel.
//
// The scale windows start hidden at 0.2 (MakeLobbyWindow). The shop panel drops in from above: its
// anchored vertical position goes from 1000 (hidden) to 0 (shown), a slide shorter than the panel is
// tall, so it rides a rail (SlideRail) on which 1000 units clear the top of any phone.

#include "engine/ui/ui_builders.h"
#include "lobby/lobby_maneger.h"
#include "scenes/lobby_scene_parts.h"
#include "scenes/lobby_ui.h"

namespace scenes {

namespace {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;
using L = lobby::LobbyManeger;

constexpr float kShopRailScale = 2.5f;
constexpr float kShopHiddenY = 1000.0f;
constexpr glm::vec2 kShopSize{1000.0f, 1640.0f};
constexpr float kShopTopGap = 70.0f;  // between the top of the screen and the shown panel

void BuildSettings(LobbyScreen& s) {
  LobbyWindowParts w = MakeLobbyWindow(*s.windows, "SettingPanel", "SETTINGS", {940.0f, 900.0f});
  Bind(*w.close, *s.lobby, &L::SettingPanelClose);
  ui::Text& note = LobbyLabel(*w.content, "Sound", "SOUND", theme::kSmallSize, theme::kTextMuted, true,
                              ui::TextAlign::MiddleLeft);
  ui::RectOf(note).SetFixed({0.0f, 1.0f}, {20.0f, -10.0f}, {600.0f, 60.0f});
  ui::RectOf(note).pivot = {0.0f, 1.0f};
  s.lobby->SettingPanel = *w.window;
}

void BuildEnergyWindow(LobbyScreen& s) {
  // Opened at scale 0.7, so it is laid out at 1 / 0.7 of its size on the screen.
  LobbyWindowParts w = MakeLobbyWindow(*s.windows, "EnergyWindow", "ENERGY", {1280.0f, 1150.0f});
  Bind(*w.close, *s.lobby, &L::CloseEnergyWindow);
  GameObject& c = *w.content;
  ui::Image& bolt = GlyphDisc(c, "Icon", "⚡", glm::vec4(0.55f, 0.95f, 0.45f, 1.0f), 210.0f);
  ui::RectOf(bolt).SetFixed({0.5f, 1.0f}, {0.0f, -20.0f}, {210.0f, 210.0f});
  ui::RectOf(bolt).pivot = {0.5f, 1.0f};
  ui::Text& energy = LobbyLabel(c, "EnergyTextinWin", "0/5", 120.0f, theme::kText, true);
  ui::RectOf(energy).SetFixed({0.5f, 1.0f}, {0.0f, -250.0f}, {800.0f, 150.0f});
  ui::RectOf(energy).pivot = {0.5f, 1.0f};
  s.lobby->EnergyTextinWin = energy;
  ui::Text& caption = LobbyLabel(c, "NextCaption", "NEXT POINT IN", 52.0f, theme::kTextMuted, true);
  ui::RectOf(caption).SetFixed({0.5f, 1.0f}, {0.0f, -420.0f}, {900.0f, 70.0f});
  ui::RectOf(caption).pivot = {0.5f, 1.0f};
  ui::Text& time = LobbyLabel(c, "EnergyTimeText", "", 80.0f, theme::kGold, true);
  ui::RectOf(time).SetFixed({0.5f, 1.0f}, {0.0f, -500.0f}, {1000.0f, 110.0f});
  ui::RectOf(time).pivot = {0.5f, 1.0f};
  s.lobby->EnergyTimeText = time;
  ui::Button& watch = ui::MakeButton(c, "WatchVideoButton", "▶  WATCH A VIDEO  +1 ⚡", theme::kAccent, theme::kTextDark);
  ui::RectOf(watch).SetFixed({0.5f, 0.0f}, {0.0f, 40.0f}, {1000.0f, 200.0f});
  ui::RectOf(watch).pivot = {0.5f, 0.0f};
  if (auto* label = watch.transform().Find("Label")) label->gameObject().GetComponent<ui::Text>()->fontSize = 70.0f;
  Bind(watch, *s.lobby, &L::ShowAd);
  s.lobby->EnergyWindow = *w.window;
}

void BuildShop(LobbyScreen& s) {
  GameObject& rail = SlideRail(*s.windows, "ShopRail", {0.5f, 1.0f}, kShopRailScale);
  ui::Image& card = ui::MakePanel(rail, "ShopPanel", theme::kPanel, 48.0f);
  card.raycastTarget = true;
  ui::RectTransform& rect = ui::RectOf(card);
  rect.SetFixed({0.5f, 1.0f}, {0.0f, kShopHiddenY}, kShopSize);
  rect.pivot = {0.5f, 1.0f + kShopTopGap / kShopSize.y};
  OnRail(card.gameObject(), kShopRailScale);
  GameObject& c = card.gameObject();
  ui::Text& title = LobbyLabel(c, "Title", "SHOP", theme::kTitleSize, theme::kText, true);
  ui::RectOf(title).SetFixed({0.5f, 1.0f}, {0.0f, -30.0f}, {600.0f, 100.0f});
  ui::RectOf(title).pivot = {0.5f, 1.0f};
  ui::Button& close = ui::MakeButton(c, "CloseButton", "✕", theme::kPanelRaised, theme::kText);
  ui::RectOf(close).SetFixed({1.0f, 1.0f}, {-28.0f, -28.0f}, {104.0f, 104.0f});
  ui::RectOf(close).pivot = {1.0f, 1.0f};
  Bind(close, *s.lobby, &L::ShopPanelClose);
  // The player's purse, under the title.
  const struct {
    const char* name;
    const char* glyph;
    glm::vec4 colour;
    float x;
    engine::Ref<ui::Text> L::*label;
  } purse[] = {{"Coins", "$", theme::kGold, -230.0f, &L::TextCoinInShop}, {"Gems", "◆", theme::kGem, 230.0f, &L::TextGemInShop}};
  for (const auto& p : purse) {
    ui::Image& pill = ui::MakePanel(c, p.name, theme::kPanelRaised, 45.0f);
    ui::RectOf(pill).SetFixed({0.5f, 1.0f}, {p.x, -160.0f}, {420.0f, 96.0f});
    ui::RectOf(pill).pivot = {0.5f, 1.0f};
    ui::Image& icon = GlyphDisc(pill.gameObject(), "Icon", p.glyph, p.colour, 72.0f);
    ui::RectOf(icon).SetFixed({0.0f, 0.5f}, {14.0f, 0.0f}, {72.0f, 72.0f});
    ui::RectOf(icon).pivot = {0.0f, 0.5f};
    ui::Text& value = LobbyLabel(pill.gameObject(), "Value", "0", 48.0f, theme::kText, true, ui::TextAlign::MiddleRight);
    ui::RectOf(value).SetStretch(100.0f, 0.0f, 30.0f, 0.0f);
    (s.lobby->*p.label) = value;
  }
  GameObject& list = ui::MakeGroup(c, "ShopList");
  ui::RectOf(list).SetStretch(30.0f, 30.0f, 30.0f, 290.0f);
  s.shopList = &list;
  c.SetActive(false);
  s.lobby->ShopPanel = c;
}

// "You are number one!": the first time the player is seen at the top of the ranking.
void BuildBeOne(LobbyScreen& s) {
  ui::Image& back = ui::MakeDimmer(*s.windows, "BeOneOanel");
  GameObject& b = back.gameObject();
  ui::Image& card = ui::MakePanel(b, "Card", glm::vec4(0.16f, 0.12f, 0.05f, 0.97f), 48.0f);
  ui::RectOf(card).SetFixed({0.5f, 0.5f}, {0.0f, 60.0f}, {900.0f, 760.0f});
  ui::Image& crown = GlyphDisc(card.gameObject(), "Crown", "♛", theme::kGold, 260.0f);
  ui::RectOf(crown).SetFixed({0.5f, 1.0f}, {0.0f, -50.0f}, {260.0f, 260.0f});
  ui::RectOf(crown).pivot = {0.5f, 1.0f};
  ui::Text& title = LobbyLabel(card.gameObject(), "Title", "You are number one!", 72.0f, theme::kGold, true);
  ui::RectOf(title).SetFixed({0.5f, 1.0f}, {0.0f, -340.0f}, {860.0f, 100.0f});
  ui::RectOf(title).pivot = {0.5f, 1.0f};
  ui::Text& body = LobbyLabel(card.gameObject(), "Body", "The King item is yours in every run.", 42.0f, theme::kText);
  ui::RectOf(body).SetFixed({0.5f, 1.0f}, {0.0f, -450.0f}, {860.0f, 60.0f});
  ui::RectOf(body).pivot = {0.5f, 1.0f};
  ui::Button& ok = ui::MakeButton(card.gameObject(), "CloseButton", "GREAT!", theme::kGold, theme::kTextDark);
  ui::RectOf(ok).SetFixed({0.5f, 0.0f}, {0.0f, 50.0f}, {460.0f, 150.0f});
  ui::RectOf(ok).pivot = {0.5f, 0.0f};
  // Closing it is the panel's own business: no operation of the lobby closes it.
  engine::Ref<GameObject> panel(b);
  ok.onClick.AddListener(ok, [panel] {
    if (panel) panel->SetActive(false);
  });
  s.lobby->BeOneOanel = b;
}

}  // namespace

void BuildLobbyWindows(LobbyScreen& s) {
  BuildSettings(s);
  BuildEnergyWindow(s);
  BuildShop(s);
  BuildBeOne(s);
}

}  // namespace scenes
