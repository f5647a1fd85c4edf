#include "scenes/results_ui.h"

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "widgets/theme.h"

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

ui::Text& Label(GameObject& parent, const char* name, const std::string& text, float size, glm::vec4 colour,
                bool bold = false, ui::TextAlign align = ui::TextAlign::MiddleCenter) {
  ui::Text& t = ui::MakeLabel(parent, name, text, size, colour, align);
  if (bold) t.fontStyle = ui::FontStyle::Bold;
  return t;
}

// Places an element by its top edge, `fromTop` below the parent's top, centred horizontally.
void AtTop(ui::RectTransform& rect, float fromTop, glm::vec2 size, float x = 0.0f) {
  rect.SetFixed({0.5f, 1.0f}, {x, -fromTop}, size);
}

// A content group `scaleUp` times its own size, so that a parent scale of 1 / scaleUp shows it at 1.
GameObject& ScaledContent(GameObject& parent, const char* name, glm::vec2 size, glm::vec2 scaleUp) {
  GameObject& content = ui::MakeGroup(parent, name);
  ui::RectOf(content).SetFixed({0.5f, 0.5f}, {0.0f, 0.0f}, size);
  content.transform().SetLocalScale({scaleUp.x, scaleUp.y, 1.0f});
  return content;
}

// A coloured disc with a value beside it: the coins of the run, a reward.
ui::Text& DiscValue(GameObject& parent, const char* name, glm::vec4 colour, const std::string& value, float discSize,
                    float textSize, glm::vec2 at, float width) {
  GameObject& row = ui::MakeGroup(parent, name);
  ui::RectOf(row).SetFixed({0.5f, 0.5f}, at, {width, discSize + 10.0f});
  ui::Image& disc = ui::MakeImage(row, "Icon", colour, parent.engine().Service<ui::UiSystem>().DiscSprite());
  disc.raycastTarget = false;
  ui::RectOf(disc).SetFixed({0.0f, 0.5f}, {4.0f, 0.0f}, {discSize, discSize});
  ui::Image& shine = ui::MakeImage(disc.gameObject(), "Shine", glm::vec4(1, 1, 1, 0.35f),
                                   parent.engine().Service<ui::UiSystem>().DiscSprite());
  shine.raycastTarget = false;
  ui::RectOf(shine).SetFixed({0.35f, 0.65f}, {0, 0}, {discSize * 0.3f, discSize * 0.3f});
  ui::Text& text = Label(row, "Value", value, textSize, theme::kText, true, ui::TextAlign::MiddleLeft);
  text.overflow = ui::TextOverflow::Shrink;
  ui::RectOf(text).SetStretch(discSize + 24.0f, 0, 0, 0);
  return text;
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

}  // namespace

// A round gauge: a dark disc track with a coloured ring that fills clockwise from the top, and a hole
// of `holeColour` `thickness` inside its edge. The caller places the track; returns the ring.
ui::Image& RingGauge(GameObject& parent, const char* trackName, const char* ringName, glm::vec4 colour,
                     glm::vec4 holeColour, float thickness, ui::Image** trackOut) {
  auto& uis = parent.engine().Service<ui::UiSystem>();
  ui::Image& track = ui::MakeImage(parent, trackName, theme::kTrack, uis.DiscSprite());
  track.raycastTarget = false;
  ui::Image& ring = ui::MakeImage(track.gameObject(), ringName, colour, uis.DiscSprite());
  ring.raycastTarget = false;
  ring.type = ui::ImageType::Filled;
  ring.fillMethod = ui::FillMethod::Radial360;
  ring.fillOrigin = ui::FillOrigin::Top;
  ring.SetFillAmount(0.0f);
  ui::RectOf(ring).SetStretch();
  ui::Image& hole = ui::MakeImage(track.gameObject(), "RingHole", holeColour, uis.DiscSprite());
  hole.raycastTarget = false;
  ui::RectOf(hole).SetStretch(thickness, thickness, thickness, thickness);
  *trackOut = &track;
  return ring;
}

ResultsPanelParts BuildResultsPanel(GameObject& parent) {
  ResultsPanelParts parts;
  GameObject& panel = ui::MakeGroup(parent, "GameOverPanel");
  ui::RectOf(panel).SetFixed({0.5f, 0.5f}, {0.0f, -60.0f}, kCardSize / kResultsShownScale);
  panel.transform().SetLocalScale({kResultsHiddenScale, kResultsHiddenScale, 0.0f});
  parts.panel = &panel;

  GameObject& card = ScaledContent(panel, "Card", kCardSize, glm::vec2(1.0f / kResultsShownScale));
  ui::Image& back = ui::MakePanel(card, "Back", glm::vec4(glm::vec3(theme::kPanel), 0.97f), 48);
  ui::RectOf(back).SetStretch();
  GameObject& c = back.gameObject();

  ui::Text& title = Label(c, "Title", "RUN OVER", 76, theme::kText, true);
  AtTop(ui::RectOf(title), 48, {860, 100});
  ui::Image& rule = ui::MakeImage(c, "TitleRule", theme::kAccent);
  AtTop(ui::RectOf(rule), 156, {120, 8});

  // Score and coins: the two numbers a player looks for first.
  ui::Image& scoreBox = ui::MakePanel(c, "ScoreBox", theme::kPanelRaised, 32);
  AtTop(ui::RectOf(scoreBox), 190, {860, 270});
  Label(scoreBox.gameObject(), "ScoreCaption", "SCORE", 40, theme::kTextMuted, true)
      .rectTransform()
      .SetFixed({0.5f, 1.0f}, {0, -28}, {600, 56});
  ui::Text& score = Label(scoreBox.gameObject(), "GOScoreCount", "0", 132, theme::kText, true);
  score.overflow = ui::TextOverflow::Shrink;
  score.wrap = false;
  ui::RectOf(score).SetFixed({0.5f, 1.0f}, {0, -84}, {800, 150});
  parts.score = &score;

  parts.coins = &DiscValue(c, "GOCoinCount", theme::kGold, "0", 84, 72, {0, 640 - 525}, 360);
  parts.coins->color = theme::kGold;

  // Level and experience.
  ui::Image& levelBox = ui::MakePanel(c, "LevelBox", theme::kPanelRaised, 32);
  AtTop(ui::RectOf(levelBox), 600, {860, 240});
  GameObject& lb = levelBox.gameObject();
  ui::Image& badge = ui::MakeImage(lb, "LevelBadge", theme::kGold, parent.engine().Service<ui::UiSystem>().DiscSprite());
  badge.raycastTarget = false;
  ui::RectOf(badge).SetFixed({0.0f, 0.5f}, {40, 0}, {160, 160});
  ui::Text& level = Label(badge.gameObject(), "LevelText", "0", 72, theme::kTextDark, true);
  level.overflow = ui::TextOverflow::Shrink;
  level.wrap = false;
  ui::RectOf(level).SetStretch();
  parts.level = &level;
  Label(lb, "LevelCaption", "LEVEL", 40, theme::kTextMuted, true, ui::TextAlign::MiddleLeft)
      .rectTransform()
      .SetFixed({0.0f, 1.0f}, {230, -36}, {580, 56});
  ui::Slider& bar = ui::MakeSlider(lb, "XPBar", 0, 50, 0, false, theme::kGem);
  bar.looks.disabled = bar.looks.normal;  // display only, but not greyed out
  bar.SetInteractable(false);
  ui::RectOf(bar).SetFixed({0.0f, 0.5f}, {230, 0}, {580, 48});
  parts.xpBar = &bar;
  ui::Text& xp = Label(lb, "XPText", "0/50", 38, theme::kText, false, ui::TextAlign::MiddleRight);
  xp.overflow = ui::TextOverflow::Shrink;
  ui::RectOf(xp).SetFixed({0.0f, 0.0f}, {230, 22}, {580, 60});
  parts.xpText = &xp;

  // The continue (a rewarded video) and the way back.
  ui::Button& cont = ui::MakeButton(c, "ContinueButton", "CONTINUE");
  ui::RectOf(cont).SetFixed({0.5f, 0.0f}, {0, 240}, {860, 160});
  if (engine::Transform* label = cont.transform().Find("Label")) ui::RectOf(label->gameObject()).SetStretch(16, 40, 16, 8);
  ui::Text& hint = Label(cont.gameObject(), "VideoHint", "watch a video to run on", 32, theme::kTextDark);
  ui::RectOf(hint).SetFixed({0.5f, 0.0f}, {0, 8}, {800, 44});
  parts.continueButton = &cont;

  ui::Button& backButton = ui::MakeButton(c, "BackButton", "LOBBY", theme::kSecondary, theme::kText);
  ui::RectOf(backButton).SetFixed({0.5f, 0.0f}, {0, 60}, {860, 150});
  backButton.SetInteractable(false);
  parts.backButton = &backButton;

  panel.SetActive(false);
  return parts;
}

LevelUpParts BuildLevelUpPanel(GameObject& parent) {
  LevelUpParts parts;
  auto& uis = parent.engine().Service<ui::UiSystem>();
  GameObject& panel = ui::MakeGroup(parent, "LevelUPPanel");
  ui::RectOf(panel).SetStretch();
  parts.panel = &panel;
  // The plate drops onto a stage that clips it: the lower 1000 units of the screen. Parked at 1000 it is
  // wholly above the stage, out of sight on any screen shape; shown at 170 it is clear of the banner.
  GameObject& stage = ui::MakeGroup(panel, "Stage");
  ui::RectOf(stage).SetFixed({0.5f, 0.0f}, {0, 0}, {1080, kLevelUpBackParkedY});
  stage.AddComponent<ui::RectMask>();

  ui::Image& plate = ui::MakePanel(stage, "LevelUpBack", glm::vec4(0.10f, 0.12f, 0.19f, 1.0f), 48);
  ui::RectTransform& plateRect = ui::RectOf(plate);
  plateRect.SetFixed({0.5f, 0.0f}, {0, kLevelUpBackParkedY}, kPlateSize);
  parts.back = &plate.gameObject();
  GameObject& p = plate.gameObject();
  ui::Image& stripe = ui::MakeImage(p, "GoldEdge", theme::kGold, uis.RoundedSprite(6));
  stripe.type = ui::ImageType::Sliced;
  AtTop(ui::RectOf(stripe), 0, {kPlateSize.x - 96, 12});

  ui::Text& title = Label(p, "Title", "LEVEL UP!", 84, theme::kGold, true);
  AtTop(ui::RectOf(title), 36, {820, 110});

  // The new level inside a ring that fills once round.
  ui::Image* track = nullptr;
  ui::Image& ring = RingGauge(p, "RingTrack", "LevelUpImage", theme::kGold, glm::vec4(0.10f, 0.12f, 0.19f, 1.0f), 26,
                              &track);
  AtTop(ui::RectOf(*track), 160, {260, 260});
  parts.image = &ring;
  ui::Text& level = Label(track->gameObject(), "LUPLevelText", "1", 110, theme::kText, true);
  level.overflow = ui::TextOverflow::Shrink;
  level.wrap = false;
  ui::RectOf(level).SetStretch();
  parts.level = &level;

  // The rewards of one level; the strip opens by growing in height.
  GameObject& rewards = ui::MakeGroup(p, "LevelUpRewards");
  ui::RectOf(rewards).SetFixed({0.5f, 1.0f}, {0, -(440 + kRewardsSize.y / 2)}, kRewardsSize / kRewardsClosedScaleX);
  ui::RectOf(rewards).pivot = {0.5f, 0.5f};
  rewards.transform().SetLocalScale({kRewardsClosedScaleX, 0.0f, 0.0f});
  parts.rewards = &rewards;
  GameObject& strip = ScaledContent(rewards, "Strip", kRewardsSize, glm::vec2(1.0f / kRewardsClosedScaleX));
  ui::Image& stripBack = ui::MakePanel(strip, "Back", theme::kPanelRaised, 30);
  ui::RectOf(stripBack).SetStretch();
  DiscValue(stripBack.gameObject(), "Coins", theme::kGold, "+100", 64, 52, {-250, 0}, 240);
  DiscValue(stripBack.gameObject(), "Gems", theme::kGem, "+5", 64, 52, {10, 0}, 200);
  DiscValue(stripBack.gameObject(), "Energy", theme::kAccent, "+1", 64, 52, {240, 0}, 180);

  ui::Button& ok = ui::MakeButton(p, "LevelUpOK", "OK");
  ui::RectOf(ok).SetFixed({0.5f, 0.0f}, {0, 44}, {420, 140});
  parts.okButton = &ok;

  panel.SetActive(false);
  return parts;
}

GameObject& BuildLoadingCover(GameObject& parent) {
  ui::Image& cover = ui::MakeImage(parent, "LoadingPanel", glm::vec4(0.035f, 0.045f, 0.075f, 1.0f));
  ui::RectOf(cover).SetStretch();
  GameObject& c = cover.gameObject();
  ui::Text& title = Label(c, "Title", "REGOLITH RUSH", 84, theme::kText, true);
  ui::RectOf(title).SetFixed({0.5f, 0.5f}, {0, 220}, {1000, 110});
  ui::Image* track = nullptr;
  ui::Image& ring = RingGauge(c, "RingTrack", "Ring", theme::kAccent, cover.color, 20, &track);
  ui::RectOf(*track).SetFixed({0.5f, 0.5f}, {0, 0}, {160, 160});
  ring.gameObject().AddComponent<LoadingRing>();
  ui::Text& loading = Label(c, "Loading", "Loading...", 48, theme::kTextMuted);
  ui::RectOf(loading).SetFixed({0.5f, 0.5f}, {0, -150}, {800, 70});
  return c;
}

MessageStripParts BuildMessageStrip(GameObject& parent) {
  MessageStripParts parts;
  // The slot: a band above the bottom edge that clips the strip; its rail reaches 50 above the band,
  // so at y 53 the strip is wholly above the band and at y -50 wholly in it.
  GameObject& tray = ui::MakeGroup(parent, "MessageTray");
  ui::RectOf(tray).SetFixed({0.5f, 0.0f}, {0, 0}, {1080, kTrayHeight});
  tray.AddComponent<ui::RectMask>();
  GameObject& rail = ui::MakeGroup(tray, "Rail");
  ui::RectOf(rail).SetStretch(0, 0, 0, kMessageHiddenY - kStripHeight);

  ui::Image& strip = ui::MakePanel(rail, "MessagePanel", glm::vec4(0.13f, 0.16f, 0.23f, 0.98f), 30);
  ui::RectOf(strip).SetFixed({0.5f, 1.0f}, {0, kMessageHiddenY}, {1000, kStripHeight});
  ui::RectOf(strip).pivot = {0.5f, 1.0f};
  ui::Image& mark = ui::MakeImage(strip.gameObject(), "Mark", theme::kAccent,
                                  parent.engine().Service<ui::UiSystem>().DiscSprite());
  mark.raycastTarget = false;
  ui::RectOf(mark).SetFixed({0.0f, 0.5f}, {48, 0}, {30, 30});
  ui::Text& text = Label(strip.gameObject(), "BottomText", "", 40, theme::kText, false, ui::TextAlign::MiddleLeft);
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
