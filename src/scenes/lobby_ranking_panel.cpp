/*
 * Assembles two windows and returns references to the parts that the lobby later fills or binds.
 * In the ranking window a vertical stack holds the player's card, three fixed places and a scroll
 * list that takes the height left over. The fixed places and the list's rows share PlaceRow, so
 * they use the same columns. The list starts empty; its rows come from a prefab that carries
 * BuildRow, which stores each row's texts in a List_Me.
 */
#include "scenes/lobby_ranking_panel.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/anchors.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/window.h"
#include "lobby/list_me.h"
#include "widgets/theme.h"
#include "widgets/widgets.h"

namespace scenes {
namespace {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;
using ui::Anchor;
using widgets::MakeText;

constexpr glm::vec4 kSilver{0.80f, 0.84f, 0.90f, 1.0f};
constexpr glm::vec4 kBronze{0.86f, 0.55f, 0.32f, 1.0f};
constexpr glm::vec4 kOwnRow{1.0f, 0.52f, 0.10f, 0.30f};  // the accent, faint behind the texts
// Indexed by place minus one, so the order matters: the fixed places and the player's badge both
// use it.
constexpr std::array<glm::vec4, 3> kMedals{theme::kGold, kSilver, kBronze};
constexpr glm::vec2 kRankingSize{980.0f, 1600.0f};
constexpr float kWindowTitleSize = 64.0f;  // "WORLD RANKING" fits between the margins at this size
// (980 - 884) / 2 leaves 48 units at each side of the window.
constexpr float kRowWidth = 884.0f;        // the window's content width
constexpr float kPlaceHeight = 112.0f;
constexpr float kCardHeight = 220.0f;

// The disc ignores raycasts, so it cannot catch a pointer meant for something under it.
ui::Image& Disc(GameObject& parent, const char* name, glm::vec4 colour) {
  ui::Image& disc = ui::MakeImage(parent, name, colour, parent.engine().Service<ui::UiSystem>().DiscSprite());
  disc.raycastTarget = false;
  return disc;
}

ui::Image& Strip(GameObject& parent, const std::string& name, glm::vec4 colour) {
  ui::Image& strip = ui::MakeImage(parent, name, colour, parent.engine().Service<ui::UiSystem>().RoundedSprite(24));
  // Slicing keeps the rounded corners' shape while the strip is stretched to the width of a row.
  strip.type = ui::ImageType::Sliced;
  strip.raycastTarget = false;
  return strip;
}

// The number, the name and the score of a place, on a strip: the texts of a row and of places 1 to 3.
struct PlaceTexts {
  ui::Text& number;
  ui::Text& name;
  ui::Text& score;
};
// Makes the texts for both kinds of row; the number starts empty, the name and score as a dash. On
// a row 884 wide the number's box spans 14 to 110, the name starts at 128 and the score ends at
// 854. The result holds plain references, so it is good only while the row's objects live; callers
// copy them into Refs at once.
PlaceTexts PlaceRow(GameObject& row, float size, bool boldName, glm::vec4 scoreColour) {
  ui::Text& number = MakeText(row, "Number", "", size, theme::kTextMuted, true);
  ui::Place(number, Anchor::Left, {14.0f, 0.0f}, {96.0f, kPlaceHeight});
  ui::Text& name = MakeText(row, "Name", "-", size, theme::kText, boldName, ui::TextAlign::MiddleLeft);
  ui::Place(name, Anchor::Left, {128.0f, 0.0f}, {470.0f, kPlaceHeight});
  ui::Text& score = MakeText(row, "Score", "-", size, scoreColour, true, ui::TextAlign::MiddleRight);
  ui::Place(score, Anchor::Right, {-30.0f, 0.0f}, {260.0f, kPlaceHeight});
  return {number, name, score};
}

// One of places 1 to 3: the medal with its number, the name and the score.
void TopPlace(GameObject& column, int place, RankingPanelParts& parts) {
  // Place 1 goes to index 0 and place 3 to index 2; the arrays hold three entries, so any other
  // place would reach outside them.
  const std::size_t i = static_cast<std::size_t>(place - 1);
  ui::Image& row = Strip(column, "Place" + std::to_string(place), theme::kPanelRaised);
  ui::RectOf(row).sizeDelta = {kRowWidth, kPlaceHeight};
  PlaceTexts texts = PlaceRow(row.gameObject(), 50.0f, true, theme::kGold);
  texts.number.gameObject().SetActive(false);  // the medal carries the number
  ui::Image& medal = Disc(row.gameObject(), "Medal", kMedals[i]);
  // The medal spans 26 to 110, ending where the hidden number's box ends, so the gap before the
  // name stays the same.
  ui::Place(medal, Anchor::Left, {26.0f, 0.0f}, {84.0f, 84.0f});
  ui::Text& number = MakeText(medal.gameObject(), "Number", std::to_string(place), 50, theme::kTextDark, true);
  ui::Place(number, Anchor::Stretch);
  parts.rNameUI[i] = texts.name;
  parts.rScoreUI[i] = texts.score;
}

// The player's card: the rank in a medal (gold, silver, bronze for places 1 to 3: RankN1UI..RankN3UI;
// plain below), the name and the season best.
void PlayerCard(GameObject& column, RankingPanelParts& parts) {
  ui::Image& card = ui::MakePanel(column, "You", theme::kPanelRaised, 36);
  card.raycastTarget = false;
  ui::RectOf(card).sizeDelta = {kRowWidth, kCardHeight};
  GameObject& c = card.gameObject();
  GameObject& badge = ui::MakeGroup(c, "RankBadge");
  ui::Place(badge, Anchor::Left, {30.0f, 0.0f}, {170.0f, 170.0f});
  // Made before the medals so that it lies under them; it is what shows while all three are
  // inactive.
  ui::Place(Disc(badge, "Plain", theme::kPanel), Anchor::Stretch);
  const char* names[3] = {"RankN1UI", "RankN2UI", "RankN3UI"};
  engine::Ref<GameObject>* markers[3] = {&parts.RankN1UI, &parts.RankN2UI, &parts.RankN3UI};
  for (std::size_t i = 0; i < 3; ++i) {
    // A ring of the medal's colour round the dark middle, so the rank stays legible on it.
    ui::Image& medal = Disc(badge, names[i], kMedals[i]);
    // The three medals fill the same spot, so an active one covers the plain disc and any medal
    // made before it.
    ui::Place(medal, Anchor::Stretch);
    // 28 units less than the badge's 170 gives a middle of 142 and a ring 14 wide.
    ui::Place(Disc(medal.gameObject(), "Middle", theme::kPanel), Anchor::Stretch, {0.0f, 0.0f}, {-28.0f, -28.0f});
    medal.gameObject().SetActive(false);
    *markers[i] = medal.gameObject();
  }
  // The caption and the rank are made after the medals, so they draw over whichever one is on.
  ui::Place(MakeText(badge, "Caption", "RANK", 30, theme::kTextMuted, true), Anchor::Center, {0.0f, 42.0f},
            {160.0f, 40.0f});
  ui::Text& rank = MakeText(badge, "userRankUI", "-", 68, theme::kText, true);
  ui::Place(rank, Anchor::Center, {0.0f, -16.0f}, {166.0f, 86.0f});
  parts.userRankUI = rank;

  ui::Text& name = MakeText(c, "userNameUI", "", 58, theme::kText, true, ui::TextAlign::MiddleLeft);
  ui::Place(name, Anchor::TopLeft, {232.0f, -14.0f}, {620.0f, 80.0f});
  parts.userNameUI = name;
  ui::Place(MakeText(c, "SeasonBest", "SEASON BEST", 32, theme::kTextMuted, true, ui::TextAlign::MiddleLeft),
            Anchor::BottomLeft, {232.0f, 74.0f}, {320.0f, 44.0f});
  ui::Text& score = MakeText(c, "userScoreUI", "0", 64, theme::kGold, true, ui::TextAlign::MiddleLeft);
  ui::Place(score, Anchor::BottomLeft, {232.0f, 4.0f}, {620.0f, 76.0f});
  parts.userScoreUI = score;
}

// Children draw in the order they are made: strip, own-row mark, texts. The see-through mark
// therefore tints the strip and leaves the texts clear. Strip and mark are 12 units lower than the
// row, 100 of 112, which leaves a visible gap between neighbouring rows without any spacing set on
// the list's stack.
void BuildRow(GameObject& root) {
  ui::RectOf(root).sizeDelta = {kRowWidth, kRankingRowHeight};  // what the list's stack gives it
  auto& view = root.AddComponent<lobby::List_Me>();
  ui::Place(Strip(root, "Strip", theme::kPanelRaised), Anchor::Stretch, {0.0f, 0.0f}, {0.0f, -12.0f});
  ui::Image& mark = Strip(root, "OwnRowMark", kOwnRow);
  ui::Place(mark, Anchor::Stretch, {0.0f, 0.0f}, {0.0f, -12.0f});
  mark.gameObject().SetActive(false);
  view.OwnRowMark = mark.gameObject();
  PlaceTexts texts = PlaceRow(root, 44.0f, false, theme::kText);
  view.Number = texts.number;
  view.Name = texts.name;
  view.Score = texts.score;
}

}  // namespace

engine::Prefab RankingRowTemplate() { return engine::Prefab("List_Me", BuildRow); }

RankingPanelParts BuildRankingPanel(GameObject& canvas) {
  RankingPanelParts parts;
  ui::Window window = ui::MakeWindow(canvas, "RankingPanel", "WORLD RANKING", kRankingSize);
  window.title.fontSize = kWindowTitleSize;
  parts.RankingPanel = window.object;
  parts.close = window.closeButton;
  auto& column = window.content.AddComponent<ui::VerticalStack>();
  column.spacing = 16.0f;
  PlayerCard(window.content, parts);
  for (int place = 1; place <= 3; ++place) TopPlace(window.content, place, parts);

  ui::ScrollRect& list = ui::MakeScrollView(window.content, "List");
  ui::LayoutElement& room = ui::LayoutOf(list);
  // The card (220), the three places (336) and four gaps of 16 (64) take 620 units of the
  // content's height; the list has the only flexible share set here, so it gets what remains.
  room.preferred.y = 0.0f;  // nothing of its own: the rest of the window
  room.flexible.y = 1.0f;
  parts.list = list;
  parts.Content = list.content->gameObject();
  auto& rows = parts.Content->AddComponent<ui::VerticalStack>();
  rows.fitHeight = true;  // the list scrolls exactly over its rows
  parts.List_Me = RankingRowTemplate();
  return parts;
}

// Returns the close control and OK unbound; the caller gives both the same operation.
NetworkFailedParts BuildNetworkFailedPanel(GameObject& canvas) {
  NetworkFailedParts parts;
  ui::Window window = ui::MakeWindow(canvas, "NetworkFailedPanel", "OFFLINE", {900.0f, 800.0f});
  parts.NetworkFailedPanel = window.object;
  parts.close = window.closeButton;
  auto& column = window.content.AddComponent<ui::VerticalStack>();
  column.spacing = 30.0f;
  column.crossAlign = ui::Align::Center;
  ui::Image& icon = Disc(window.content, "Icon", theme::kSecondary);
  ui::RectOf(icon).sizeDelta = {150.0f, 150.0f};
  ui::Place(MakeText(icon.gameObject(), "Mark", "!", 110, theme::kText, true), Anchor::Stretch);
  ui::Text& words = MakeText(window.content, "Text", "Could not reach the server.\nCheck your connection\nand try again.",
                             46, theme::kTextMuted, false, ui::TextAlign::MiddleCenter, true);
  ui::LayoutOf(words).preferred = {780.0f, 200.0f};
  ui::Button& ok = widgets::MakePrimaryButton(window.content, "OkButton", "OK");
  parts.ok = ok;
  return parts;
}

}  // namespace scenes
