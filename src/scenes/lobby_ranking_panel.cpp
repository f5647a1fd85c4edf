#include "scenes/lobby_ranking_panel.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/ui_builders.h"
#include "widgets/theme.h"
#include "engine/ui/ui_system.h"
#include "lobby/list_me.h"
#include "scenes/lobby_window_card.h"

namespace scenes {
namespace {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;

constexpr glm::vec4 kSilver{0.80f, 0.84f, 0.90f, 1.0f};
constexpr glm::vec4 kBronze{0.86f, 0.55f, 0.32f, 1.0f};
constexpr glm::vec4 kOwnRow{1.0f, 0.52f, 0.10f, 0.30f};  // the accent, faint behind the texts
constexpr std::array<glm::vec4, 3> kMedals{theme::kGold, kSilver, kBronze};
constexpr float kCardWidth = 980.0f;
constexpr float kInnerWidth = 900.0f;

ui::Image& Disc(GameObject& parent, const char* name, glm::vec4 colour) {
  ui::Image& disc = ui::MakeImage(parent, name, colour, parent.engine().Service<ui::UiSystem>().DiscSprite());
  disc.raycastTarget = false;
  return disc;
}

// One of places 1 to 3: the medal with its number, the name and the score.
void Place(GameObject& parent, int place, float fromTop, RankingPanelParts& parts) {
  const std::string n = std::to_string(place);
  ui::Image& row = ui::MakeImage(parent, ("Place" + n).c_str(), theme::kPanelRaised,
                                 parent.engine().Service<ui::UiSystem>().RoundedSprite(28));
  row.type = ui::ImageType::Sliced;
  row.raycastTarget = false;
  ui::RectOf(row).SetFixed({0.5f, 1.0f}, {0.0f, -fromTop}, {kInnerWidth, 116.0f});
  GameObject& r = row.gameObject();
  ui::Image& medal = Disc(r, "Medal", kMedals[static_cast<std::size_t>(place - 1)]);
  ui::RectOf(medal).SetFixed({0.0f, 0.5f}, {22.0f, 0.0f}, {84.0f, 84.0f});
  ui::Text& number = LobbyLabel(medal.gameObject(), "Number", n, 50, theme::kTextDark, true, ui::TextAlign::MiddleCenter);
  ui::RectOf(number).SetStretch();
  ui::Text& name = LobbyLabel(r, "Name", "-", 50, theme::kText, true, ui::TextAlign::MiddleLeft);
  ui::RectOf(name).SetStretch(132.0f, 0.0f, 300.0f, 0.0f);
  ui::Text& score = LobbyLabel(r, "Score", "-", 50, theme::kGold, true, ui::TextAlign::MiddleRight);
  ui::RectOf(score).SetStretch(600.0f, 0.0f, 32.0f, 0.0f);
  parts.rNameUI[static_cast<std::size_t>(place - 1)] = name;
  parts.rScoreUI[static_cast<std::size_t>(place - 1)] = score;
}

// The player's card: the rank in a medal (gold, silver, bronze for places 1 to 3; plain below), the
// name and the season best.
void PlayerCard(GameObject& parent, RankingPanelParts& parts) {
  ui::Image& card = ui::MakePanel(parent, "You", theme::kPanelRaised, 36);
  card.raycastTarget = false;
  ui::RectOf(card).SetFixed({0.5f, 1.0f}, {0.0f, -176.0f}, {kInnerWidth, 236.0f});
  GameObject& c = card.gameObject();
  GameObject& badge = ui::MakeGroup(c, "RankBadge");
  ui::RectOf(badge).SetFixed({0.0f, 0.5f}, {36.0f, 0.0f}, {176.0f, 176.0f});
  ui::Image& plain = Disc(badge, "Plain", theme::kPanel);
  ui::RectOf(plain).SetStretch();
  const char* names[3] = {"RankN1UI", "RankN2UI", "RankN3UI"};
  engine::Ref<GameObject>* markers[3] = {&parts.RankN1UI, &parts.RankN2UI, &parts.RankN3UI};
  for (std::size_t i = 0; i < 3; ++i) {
    ui::Image& medal = Disc(badge, names[i], kMedals[i]);
    ui::RectOf(medal).SetStretch();
    ui::Image& ring = Disc(medal.gameObject(), "Shine", glm::vec4(1, 1, 1, 0.28f));
    ui::RectOf(ring).SetFixed({0.32f, 0.70f}, {0, 0}, {46.0f, 46.0f});
    medal.gameObject().SetActive(false);
    *markers[i] = medal.gameObject();
  }
  ui::Text& caption = LobbyLabel(badge, "Caption", "RANK", 30, theme::kTextMuted, true, ui::TextAlign::MiddleCenter);
  ui::RectOf(caption).SetFixed({0.5f, 0.5f}, {0.0f, 44.0f}, {170.0f, 40.0f});
  ui::Text& rank = LobbyLabel(badge, "userRankUI", "-", 72, theme::kText, true, ui::TextAlign::MiddleCenter);
  ui::RectOf(rank).SetFixed({0.5f, 0.5f}, {0.0f, -16.0f}, {170.0f, 90.0f});
  parts.userRankUI = rank;

  ui::Text& name = LobbyLabel(c, "userNameUI", "", 60, theme::kText, true, ui::TextAlign::MiddleLeft);
  ui::RectOf(name).SetFixed({0.0f, 1.0f}, {248.0f, -22.0f}, {620.0f, 80.0f});
  parts.userNameUI = name;
  ui::Text& best = LobbyLabel(c, "SeasonBest", "SEASON BEST", 32, theme::kTextMuted, true, ui::TextAlign::MiddleLeft);
  ui::RectOf(best).SetFixed({0.0f, 0.0f}, {248.0f, 90.0f}, {320.0f, 44.0f});
  ui::Text& score = LobbyLabel(c, "userScoreUI", "0", 64, theme::kGold, true, ui::TextAlign::MiddleLeft);
  ui::RectOf(score).SetFixed({0.0f, 0.0f}, {248.0f, 18.0f}, {620.0f, 76.0f});
  parts.userScoreUI = score;
}

// Keeps the list's rows one under the other, in child order, and the content as tall as they are, so
// the list scrolls exactly over them. Re-places only when the number of rows changed.
class RowStack : public engine::Behaviour {
 public:
  void LateUpdate() override {
    engine::Transform& self = gameObject().transform();
    if (self.childCount() == placed_) return;
    placed_ = self.childCount();
    for (int i = 0; i < placed_; ++i) {
      ui::RectTransform& row = ui::RectOf(self.GetChild(i).gameObject());
      row.SetFixed({0.5f, 1.0f}, {0.0f, -kRankingRowHeight * static_cast<float>(i)}, {kInnerWidth, kRankingRowHeight});
    }
    ui::RectOf(gameObject()).sizeDelta.y = kRankingRowHeight * static_cast<float>(placed_);
  }

 private:
  int placed_ = 0;
};

void BuildRow(GameObject& root) {
  ui::RectTransform& rect = ui::RectOf(root);
  rect.SetFixed({0.5f, 1.0f}, {0.0f, 0.0f}, {kInnerWidth, kRankingRowHeight});
  auto& view = root.AddComponent<lobby::List_Me>();
  ui::UiSystem& system = root.engine().Service<ui::UiSystem>();
  ui::Image& strip = ui::MakeImage(root, "Strip", theme::kPanelRaised, system.RoundedSprite(24));
  strip.type = ui::ImageType::Sliced;
  strip.raycastTarget = false;
  ui::RectOf(strip).SetStretch(0.0f, 6.0f, 0.0f, 6.0f);
  ui::Image& mark = ui::MakeImage(root, "OwnRowMark", kOwnRow, system.RoundedSprite(24));
  mark.type = ui::ImageType::Sliced;
  mark.raycastTarget = false;
  ui::RectOf(mark).SetStretch(0.0f, 6.0f, 0.0f, 6.0f);
  mark.gameObject().SetActive(false);
  view.OwnRowMark = mark.gameObject();
  view.Number = LobbyLabel(root, "Number", "", 44, theme::kTextMuted, true, ui::TextAlign::MiddleCenter);
  ui::RectOf(*view.Number).SetStretch(14.0f, 0.0f, kInnerWidth - 118.0f, 0.0f);
  view.Name = LobbyLabel(root, "Name", "", 44, theme::kText, false, ui::TextAlign::MiddleLeft);
  ui::RectOf(*view.Name).SetStretch(132.0f, 0.0f, 300.0f, 0.0f);
  view.Score = LobbyLabel(root, "Score", "", 44, theme::kText, true, ui::TextAlign::MiddleRight);
  ui::RectOf(*view.Score).SetStretch(600.0f, 0.0f, 32.0f, 0.0f);
}

}  // namespace

engine::Prefab RankingRowTemplate() { return engine::Prefab("List_Me", BuildRow); }

RankingPanelParts BuildRankingPanel(GameObject& canvas) {
  RankingPanelParts parts;
  GameObject& panel = MakeLobbyWindow(canvas, "RankingPanel", "WORLD RANKING", {kCardWidth, 1600.0f}, parts.close);
  parts.RankingPanel = panel;
  PlayerCard(panel, parts);
  for (int place = 1; place <= 3; ++place) Place(panel, place, 440.0f + 128.0f * static_cast<float>(place - 1), parts);
  ui::ScrollRect& list = ui::MakeScrollView(panel, "List");
  ui::RectOf(list).SetFixed({0.5f, 1.0f}, {0.0f, -830.0f}, {kInnerWidth, 740.0f});
  parts.list = list;
  parts.Content = list.content->gameObject();
  parts.Content->AddComponent<RowStack>();
  parts.List_Me = RankingRowTemplate();
  return parts;
}

NetworkFailedParts BuildNetworkFailedPanel(GameObject& canvas) {
  NetworkFailedParts parts;
  GameObject& panel = MakeLobbyWindow(canvas, "NetworkFailedPanel", "OFFLINE", {900.0f, 760.0f}, parts.close);
  parts.NetworkFailedPanel = panel;
  ui::Image& icon = Disc(panel, "Icon", theme::kSecondary);
  ui::RectOf(icon).SetFixed({0.5f, 1.0f}, {0.0f, -170.0f}, {150.0f, 150.0f});
  ui::Text& mark = LobbyLabel(icon.gameObject(), "Mark", "!", 110, theme::kText, true, ui::TextAlign::MiddleCenter);
  ui::RectOf(mark).SetStretch();
  ui::Text& words = ui::MakeLabel(panel, "Text", "Could not reach the server.\nCheck your connection,\nthen try again.",
                                  46, theme::kTextMuted, ui::TextAlign::MiddleCenter);
  ui::RectOf(words).SetFixed({0.5f, 1.0f}, {0.0f, -345.0f}, {820.0f, 190.0f});
  ui::Button& ok = ui::MakeButton(panel, "OkButton", "OK");
  ui::RectOf(ok).SetFixed({0.5f, 0.0f}, {0.0f, 50.0f}, {420.0f, 150.0f});
  parts.ok = ok;
  return parts;
}

}  // namespace scenes
