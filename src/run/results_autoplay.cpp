#include "run/results_autoplay.h"

#include <cstdio>

#include "ads/ad_service.h"
#include "ads/game_scene_ad_manager.h"
#include "data/data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_taps.h"
#include "engine/ui/slider.h"
#include "run/autoplay_bot.h"
#include "run/run_director.h"

namespace run {

namespace {

// Long enough for the panels to settle, as a player would let them.
constexpr float kLevelUpLook = 1.8f;
constexpr float kResultsLook = 0.6f;
constexpr float kPressAgain = 0.5f;
// The stand-in loads its video after a latency of real time (of frame time when headless).
constexpr float kVideoGiveUp = 5.0f;

engine::ui::Button* ButtonOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::ui::Button>() : nullptr;
}

}  // namespace

void Tap(engine::Engine& engine, engine::ui::Button& button) { engine::ui::TapOn(engine, button.gameObject()); }

// The level-up panel's OK: the one button on it.
engine::ui::Button* LevelUpOk(const マネージャー& director) {
  if (!director.LevelUPPanel) return nullptr;
  return director.LevelUPPanel->GetComponentInChildren<engine::ui::Button>();
}

engine::GameObject& AttachResultsAutoplay(engine::Engine& engine, engine::Ref<AutoplayBot> bot) {
  engine::GameObject& object = engine.CreateObject("ResultsAutoplay");
  object.AddComponent<ResultsAutoplay>().bot = std::move(bot);
  return object;
}

bool ResultsAutoplay::FindDirector() {
  if (!director_) {
    if (engine::GameObject* object = engine::Find("マネージャー")) director_ = object->GetComponent<マネージャー>();
  }
  return static_cast<bool>(director_);
}

void ResultsAutoplay::Update() {
  if (!FindDirector()) return;
  マネージャー& director = *director_;
  const auto now = static_cast<float>(engine().clock().unscaledTime);
  switch (phase_) {
    case Phase::Playing:
      if (director.GameOverPanel && director.GameOverPanel->activeSelf() && director.Speed == 0.0f) {
          phase_ = Phase::Results;
        phaseSince_ = now;
        levelUpSince_ = -1;
      }
      return;
    case Phase::Results:
      OnResults(director, now);
      return;
    case Phase::Video:
      OnVideo(director, now);
      return;
    case Phase::Leaving:
      // A tap that came while the panel was still moving may have missed: again, until it went.
      if (engine::ui::Button* back = ButtonOf(director.BackButton);
          back != nullptr && back->interactable() && now - phaseSince_ >= kPressAgain) {
        Tap(engine(), *back);
        phaseSince_ = now;
      }
      return;
  }
}

bool ResultsAutoplay::BarFinished(const マネージャー& director) const {
  if (director.レベルアップコンテニュー待ち) return false;
  data::DataManeger* store = director.dataManeger.get();
  const auto* bar = director.XPBar ? director.XPBar->GetComponent<engine::ui::Slider>() : nullptr;
  if (store == nullptr || bar == nullptr) return true;
  // After a continue the bar stays as the first results left it.
  if (director.XPText && director.XPText->text() == "You can't get EXP As you have continued!") return true;
  // Counted to the end: the bar and its text show the profile as it now stands.
  const std::string shown = std::to_string(store->GetXP()) + "/" + std::to_string(store->GetMaxXP());
  return director.元のレベル == store->GetLevel() && static_cast<int>(bar->value()) == store->GetXP() &&
         director.XPText && director.XPText->text() == shown;
}

void ResultsAutoplay::OnResults(マネージャー& director, float now) {
  if (director.Speed != 0.0f) {  // a reward that came after the hand gave up on it still continues
    if (bot) bot->Resume();
    phase_ = Phase::Playing;
    return;
  }
  if (director.レベルアップコンテニュー待ち) {
    if (levelUpSince_ < 0) levelUpSince_ = now;
    if (now - levelUpSince_ >= kLevelUpLook) {
      if (engine::ui::Button* ok = LevelUpOk(director)) Tap(engine(), *ok);
      levelUpSince_ = -1;
    }
    return;
  }
  if (now - phaseSince_ < kResultsLook || !BarFinished(director)) return;

  engine::ui::Button* cont = ButtonOf(director.ContinueButton);
  if (!continueGivenUp_ && cont != nullptr && !cont->interactable()) return;  // usable once counted
  if (!continueGivenUp_ && cont != nullptr) {
    // A player who wants the continue waits for the video to be ready rather than tapping at the
    // loading message.
    if (!offerSeen_) {
      offerSeen_ = true;
      videoAsked_ = now;
    }
    const bool ready = director.adManager && director.adManager->rewardedAd && director.adManager->rewardedAd->IsLoaded();
    if (!ready) {
      if (now - videoAsked_ >= kVideoGiveUp) continueGivenUp_ = true;
      return;
    }
    Tap(engine(), *cont);
    phase_ = Phase::Video;
    phaseSince_ = now;
    videoAsked_ = now;
    skipped_ = false;
    return;
  }
  engine::ui::Button* back = ButtonOf(director.BackButton);
  if (back == nullptr || !back->interactable()) return;
  phase_ = Phase::Leaving;
  phaseSince_ = now;
  Tap(engine(), *back);
}

void ResultsAutoplay::OnVideo(マネージャー& director, float now) {
  if (director.Speed != 0.0f) {  // the reward arrived: the run goes on
    if (bot) bot->Resume();
    phase_ = Phase::Playing;
    return;
  }
  auto* ads = engine().FindService<ads::AdService>();
  if (ads != nullptr && ads->sdk().videoCardShown()) {
    // As a player: watch the video to its end, then, a moment later, tap the card's close control.
    if (!skipped_) {
      skipped_ = ads->sdk().videoCardRewardEarned();
      phaseSince_ = now;
      videoAsked_ = now;  // from here the reward is on its way
    } else if (now - phaseSince_ >= kResultsLook) {
      (void)ads::TapCardClose(engine(), *ads);
      phaseSince_ = now;
    }
    return;
  }
  if (now - videoAsked_ >= kVideoGiveUp) {
    continueGivenUp_ = true;  // no video came: go back instead
    phase_ = Phase::Results;
    return;
  }
  if (skipped_) return;  // closed after the end: the reward is on its way
  // Not loaded yet: the button only showed the loading message; ask again in a moment.
  engine::ui::Button* cont = ButtonOf(director.ContinueButton);
  if (cont != nullptr && cont->interactable() && now - phaseSince_ >= kPressAgain) {
    Tap(engine(), *cont);
    phaseSince_ = now;
  }
}

}  // namespace run
