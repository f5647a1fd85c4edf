#include "scenes/results_ui.h"

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/time.h"
#include "engine/ui/anchors.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "widgets/theme.h"
#include "widgets/widgets.h"

namespace scenes {

namespace {

namespace ui = engine::ui;
namespace theme = widgets::theme;
using engine::GameObject;

constexpr glm::vec2 kCardSize{960.0f, 1280.0f};
constexpr glm::vec2 kPlateSize{900.0f, 780.0f};
constexpr glm::vec2 kRewardsSize{800.0f, 150.0f};
constexpr float kRewardsClosedScaleX = 0.5f;
constexpr float kStripHeight = 103.0f;  // = hidden y - shown y: fully in at -50, fully out at 53
constexpr float kTrayHeight = 220.0f;

// A content group `scaleUp` times its own size, so that a parent scale of 1 / scaleUp shows it at 1.
GameObject& ScaledContent(GameObject& parent, const char* name, glm::vec2 size, glm::vec2 scaleUp) {
  GameObject& content = ui::MakeGroup(parent, name);
  ui::Place(content, ui::Anchor::Center, {0.0f, 0.0f}, size);
  content.transform().SetLocalScale({scaleUp.x, scaleUp.y, 1.0f});
  return content;
}

ui::VerticalStack& Column(GameObject& o, ui::Padding padding, float spacing) {
  auto& stack = o.AddComponent<ui::VerticalStack>();
  stack.padding = padding;
  stack.spacing = spacing;
  stack.crossAlign = ui::Align::Center;
  return stack;
}

// A child of a stack at a size of its own (a label's box, not its text's).
template <class C>
C& Sized(C& part, glm::vec2 size) {
  ui::LayoutOf(part).preferred = size;
  return part;
}

// Spins the loading cover's ring on real time: it keeps turning while the next scene builds.
class LoadingRing : public engine::Behaviour {
 public:
  void Update() override {
    auto* ring = gameObject().GetComponent<ui::Image>();
    if (ring == nullptr) return;
    turn_ = std::fmod(turn_ + engine::Time::unscaledDeltaTime() * 0.8f, 2.0f);
    // Grows for a turn, then shrinks from the other end for a turn.
    ring->fillClockwise = turn_ < 1.0f;
    ring->SetFillAmount(turn_ < 1.0f ? turn_ : 2.0f - turn_);
  }

 private:
  float turn_ = 0.0f;
};

// Level, experience bar and its numbers, beside the level badge.
void BuildLevelBox(GameObject& c, ResultsPanelParts& parts) {
  ui::Image& levelBox = Sized(ui::MakePanel(c, "LevelBox", theme::kPanelRaised, 32), {860, 240});
  GameObject& lb = levelBox.gameObject();
  auto& row = lb.AddComponent<ui::HorizontalStack>();
  row.padding.left = 40;
  row.spacing = 30;
  row.crossAlign = ui::Align::Center;
  ui::Image& badge =
      Sized(ui::MakeImage(lb, "LevelBadge", theme::kGold, c.engine().Service<ui::UiSystem>().DiscSprite()), {160, 160});
  badge.raycastTarget = false;
  ui::Text& level = widgets::MakeText(badge.gameObject(), "LevelText", "0", 72, theme::kTextDark, true);
  level.overflow = ui::TextOverflow::Shrink;  // the profile's numbers are outside data: any must fit
  ui::Place(level, ui::Anchor::Stretch);
  parts.level = &level;

  GameObject& column = Sized(ui::MakeGroup(lb, "Experience"), {580, 240});
  auto& stack = column.AddComponent<ui::VerticalStack>();
  stack.padding.top = 36;
  stack.spacing = 9;
  Sized(widgets::MakeText(column, "LevelCaption", "LEVEL", 40, theme::kTextMuted, true, ui::TextAlign::MiddleLeft),
        {580, 56});
  ui::Slider& bar = Sized(ui::MakeSlider(column, "XPBar", 0, 50, 0, false, theme::kGem), {580, 48});
  bar.looks.disabled = bar.looks.normal;  // display only, but not greyed out
  bar.SetInteractable(false);
  parts.xpBar = &bar;
  parts.xpText = &Sized(widgets::MakeText(column, "XPText", "0/50", 38, theme::kText, false, ui::TextAlign::MiddleRight),
                        {580, 60});
  parts.xpText->overflow = ui::TextOverflow::Shrink;
}

}  // namespace

ResultsPanelParts BuildResultsPanel(GameObject& parent) {
  ResultsPanelParts parts;
  GameObject& panel = ui::MakeGroup(parent, "GameOverPanel");
  ui::Place(panel, ui::Anchor::Center, {0.0f, -60.0f}, kCardSize / kResultsShownScale);
  panel.transform().SetLocalScale({kResultsHiddenScale, kResultsHiddenScale, 0.0f});
  parts.panel = &panel;

  GameObject& card = ScaledContent(panel, "Card", kCardSize, glm::vec2(1.0f / kResultsShownScale));
  ui::Image& back = ui::MakePanel(card, "Back", glm::vec4(glm::vec3(theme::kPanel), 0.97f), theme::kCardRadius);
  ui::Place(back, ui::Anchor::Stretch);
  GameObject& c = back.gameObject();
  // Top down: title, rule, score, coins, level, the continue and the way back.
  Column(c, {50, 50, 48, 60}, 25);

  Sized(widgets::MakeText(c, "Title", "RUN OVER", 76, theme::kText, true), {860, 100});
  Sized(ui::MakeImage(c, "TitleRule", theme::kAccent), {120, 8}).raycastTarget = false;

  // Score and coins: the two numbers a player looks for first.
  ui::Image& scoreBox = Sized(ui::MakePanel(c, "ScoreBox", theme::kPanelRaised, 32), {860, 270});
  Column(scoreBox.gameObject(), {0, 0, 28, 0}, 0);
  Sized(widgets::MakeText(scoreBox.gameObject(), "ScoreCaption", "SCORE", 40, theme::kTextMuted, true), {600, 56});
  parts.score = &Sized(widgets::MakeText(scoreBox.gameObject(), "GOScoreCount", "0", 132, theme::kText, true), {800, 150});
  parts.score->overflow = ui::TextOverflow::Shrink;

  parts.coins = &widgets::MakeDiscValue(c, "GOCoinCount", theme::kGold, "0", 84, 72, 360).value;
  parts.coins->color = theme::kGold;

  BuildLevelBox(c, parts);

  // The continue (a rewarded video) and the way back.
  ui::Button& cont = Sized(widgets::MakePrimaryButton(c, "ContinueButton", "CONTINUE"), {860, 160});
  if (engine::Transform* label = cont.transform().Find("Label")) ui::RectOf(label->gameObject()).SetStretch(16, 40, 16, 8);
  ui::Text& hint = widgets::MakeText(cont.gameObject(), "VideoHint", "watch a video to run on", 32, theme::kTextDark);
  ui::Place(hint, ui::Anchor::Bottom, {0, 8}, {800, 44});
  parts.continueButton = &cont;

  ui::Button& backButton = Sized(widgets::MakeSecondaryButton(c, "BackButton", "LOBBY"), {860, 150});
  backButton.SetInteractable(false);
  parts.backButton = &backButton;
  // A game controller's focus moves between the two; it starts on the continue while that is offered.
  panel.AddComponent<ui::FocusScope>().first = cont;

  panel.SetActive(false);
  return parts;
}

LevelUpParts BuildLevelUpPanel(GameObject& parent) {
  LevelUpParts parts;
  auto& uis = parent.engine().Service<ui::UiSystem>();
  GameObject& panel = ui::MakeGroup(parent, "LevelUPPanel");
  ui::Place(panel, ui::Anchor::Stretch);
  parts.panel = &panel;
  // The plate drops onto a stage that clips it: the lower 1000 units of the screen. Parked at 1000 it is
  // wholly above the stage, out of sight on any screen shape; shown at 170 it is clear of the banner.
  GameObject& stage = ui::MakeGroup(panel, "Stage");
  ui::Place(stage, ui::Anchor::Bottom, {0, 0}, {1080, kLevelUpBackParkedY});
  stage.AddComponent<ui::RectMask>();

  ui::Image& plate = ui::MakePanel(stage, "LevelUpBack", glm::vec4(0.10f, 0.12f, 0.19f, 1.0f), theme::kCardRadius);
  ui::Place(plate, ui::Anchor::Bottom, {0, kLevelUpBackParkedY}, kPlateSize);
  parts.back = &plate.gameObject();
  GameObject& p = plate.gameObject();
  ui::Image& stripe = ui::MakeImage(p, "GoldEdge", theme::kGold, uis.RoundedSprite(6));
  stripe.type = ui::ImageType::Sliced;
  ui::Place(stripe, ui::Anchor::Top, {0, 0}, {kPlateSize.x - 96, 12});

  ui::Text& title = widgets::MakeText(p, "Title", "LEVEL UP!", 84, theme::kGold, true);
  ui::Place(title, ui::Anchor::Top, {0, -36}, {820, 110});

  // The new level inside a ring that fills once round.
  widgets::RingGauge gauge =
      widgets::MakeRingGauge(p, "RingTrack", "LevelUpImage", theme::kGold, glm::vec4(0.10f, 0.12f, 0.19f, 1.0f), 26);
  ui::Place(gauge.track, ui::Anchor::Top, {0, -160}, {260, 260});
  parts.image = &gauge.ring;
  ui::Text& level = widgets::MakeText(gauge.track.gameObject(), "LUPLevelText", "1", 110, theme::kText, true);
  level.overflow = ui::TextOverflow::Shrink;
  ui::Place(level, ui::Anchor::Stretch);
  parts.level = &level;

  // The rewards of one level; the strip opens by growing in height.
  GameObject& rewards = ui::MakeGroup(p, "LevelUpRewards");
  ui::Place(rewards, ui::Anchor::Top, {0, -(440 + kRewardsSize.y / 2)}, kRewardsSize / kRewardsClosedScaleX).pivot = {0.5f, 0.5f};
  rewards.transform().SetLocalScale({kRewardsClosedScaleX, 0.0f, 0.0f});
  parts.rewards = &rewards;
  GameObject& strip = ScaledContent(rewards, "Strip", kRewardsSize, glm::vec2(1.0f / kRewardsClosedScaleX));
  ui::Image& stripBack = ui::MakePanel(strip, "Back", theme::kPanelRaised, 30);
  ui::Place(stripBack, ui::Anchor::Stretch);
  auto& row = stripBack.gameObject().AddComponent<ui::HorizontalStack>();
  row.spacing = 40;
  row.alignment = ui::Align::Center;
  row.crossAlign = ui::Align::Center;
  widgets::MakeDiscValue(stripBack.gameObject(), "Coins", theme::kGold, "+100", 64, 52, 240);
  widgets::MakeDiscValue(stripBack.gameObject(), "Gems", theme::kGem, "+5", 64, 52, 200);
  widgets::MakeDiscValue(stripBack.gameObject(), "Energy", theme::kAccent, "+1", 64, 52, 180);

  ui::Button& ok = widgets::MakePrimaryButton(p, "LevelUpOK", "OK");
  ui::Place(ok, ui::Anchor::Bottom, {0, 44}, {420, 140});
  parts.okButton = &ok;
  // Over the results while the plate is in: the focus goes to OK, and B is OK too.
  auto& scope = panel.AddComponent<ui::FocusScope>();
  scope.first = ok;
  scope.cancel = ok;

  panel.SetActive(false);
  return parts;
}

void SpinOnRealTime(ui::Image& ring) { ring.gameObject().AddComponent<LoadingRing>(); }

GameObject& BuildLoadingCover(GameObject& parent) {
  ui::Image& cover = ui::MakeImage(parent, "LoadingPanel", glm::vec4(0.035f, 0.045f, 0.075f, 1.0f));
  ui::Place(cover, ui::Anchor::Stretch);
  GameObject& c = cover.gameObject();
  ui::Place(widgets::MakeText(c, "Title", "REGOLITH RUSH", 84, theme::kText, true), ui::Anchor::Center, {0, 220},
            {1000, 110});
  widgets::RingGauge gauge = widgets::MakeRingGauge(c, "RingTrack", "Ring", theme::kAccent, cover.color, 20);
  ui::Place(gauge.track, ui::Anchor::Center, {0, 0}, {160, 160});
  gauge.ring.gameObject().AddComponent<LoadingRing>();
  ui::Place(widgets::MakeText(c, "Loading", "Loading...", 48, theme::kTextMuted), ui::Anchor::Center, {0, -150},
            {800, 70});
  return c;
}

MessageStripParts BuildMessageStrip(GameObject& parent) {
  MessageStripParts parts;
  // The slot: a band above the bottom edge that clips the strip; its rail reaches 50 above the band,
  // so at y 53 the strip is wholly above the band and at y -50 wholly in it.
  GameObject& tray = ui::MakeGroup(parent, "MessageTray");
  ui::Place(tray, ui::Anchor::Bottom, {0, 0}, {1080, kTrayHeight});
  tray.AddComponent<ui::RectMask>();
  GameObject& rail = ui::MakeGroup(tray, "Rail");
  ui::RectOf(rail).SetStretch(0, 0, 0, kMessageHiddenY - kStripHeight);

  ui::Image& strip = ui::MakePanel(rail, "MessagePanel", glm::vec4(0.13f, 0.16f, 0.23f, 0.98f), 30);
  ui::Place(strip, ui::Anchor::Top, {0, kMessageHiddenY}, {1000, kStripHeight});
  ui::Image& mark = ui::MakeImage(strip.gameObject(), "Mark", theme::kAccent,
                                  parent.engine().Service<ui::UiSystem>().DiscSprite());
  mark.raycastTarget = false;
  ui::Place(mark, ui::Anchor::Left, {48, 0}, {30, 30});
  ui::Text& text = widgets::MakeText(strip.gameObject(), "BottomText", "", 40, theme::kText, false,
                                     ui::TextAlign::MiddleLeft, true);
  ui::RectOf(text).SetStretch(100, 6, 30, 6);
  parts.panel = &strip.gameObject();
  parts.text = &text;
  strip.gameObject().SetActive(false);
  return parts;
}

ResultsScreen BuildResultsScreen(engine::Engine& engine, int sortingOrder) {
  ResultsScreen screen;
  GameObject& canvas = ui::MakeCanvas(engine, "ResultsCanvas", sortingOrder);
  screen.canvas = &canvas;
  screen.dimmer = &ui::MakeDimmer(canvas, "Dimed");
  screen.results = BuildResultsPanel(canvas);
  screen.levelUp = BuildLevelUpPanel(canvas);
  screen.message = BuildMessageStrip(canvas);
  screen.loadingPanel = &BuildLoadingCover(canvas);
  return screen;
}

}  // namespace scenes
