// The end of a run on the director: stopping the track, the results with the experience bar and its
// level-up panels, the continue bought with a rewarded video, the message strip, and the way back to
// the lobby with the run banked and saved.
//
// Nothing reaches the save files before Back: a player who leaves the app on the results screen loses
// the run, as the game has always done.

#include <string>

#include "ads/banner_ad_manager.h"
#include "ads/game_scene_ad_manager.h"
#include "data/data_manager.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_tweens.h"
#include "run/object_pool.h"
#include "run/results_experience.h"
#include "run/results_layout.h"
#include "run/run_director.h"
#include "run/runner.h"
#include "run/runner_input.h"
#include "run/speed_and_score.h"

namespace run {

namespace {

using engine::Log;

// Counted from the start of the 0.3 s slide-in, so the strip rests in place for about 4.7 of these
// seconds.
constexpr float kMessageSeconds = 5.0f;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Write(const engine::Ref<engine::ui::Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}

template <class T>
T* Part(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<T>() : nullptr;
}

void SetUsable(const engine::Ref<engine::GameObject>& object, bool usable) {
  if (auto* button = Part<engine::ui::Button>(object)) button->SetInteractable(usable);
}

// Sets the height scale and keeps width and depth: the rewards strip opens by growing in height.
engine::TweenHandle ScaleHeight(engine::GameObject& object, float to, float duration) {
  return engine::tween::System().Custom(
      object, duration,
      engine::FromStart(
          engine::Ref<engine::GameObject>(object),
          [](const engine::Ref<engine::GameObject>& ref) {
            return ref ? ref->transform().localScale().y : 0.0f;
          },
          [to](const engine::Ref<engine::GameObject>& ref, float from, float t) {
            // The tween can outlive the object it grows, so each step tests the reference before
            // touching the transform.
            if (!ref) return;
            glm::vec3 s = ref->transform().localScale();
            s.y = from + (to - from) * t;
            ref->transform().SetLocalScale(s);
          }));
}

}  // namespace

// =====================================================================================================
// [SECTION] Game over and the results
// =====================================================================================================

void マネージャー::GameOver() {
  if (bannerManager) bannerManager->RequestBanner();
  if (engine::GameObject* music = engine::FindWithTag("GameBGM")) {
    if (auto* source = music->GetComponent<engine::AudioSource>()) source->SetVolume(0.4f);
  }
  // RunPause::CanPause refuses a pause at exactly 0, and RunReport::Update needs it to take the
  // open panel for the results.
  Speed = 0.0f;
  Invoke("GOPanel", 1.5f);
  LocalTime = 0.0f;
}

void マネージャー::LoadLobby() {
  asyncLobby = engine().LoadSceneAsync("Lobby");
  // Held back so that the scene does not change under the results; Back lets it through. The
  // button becomes usable even if no load started, since Back tries again.
  if (asyncLobby) asyncLobby->allowSceneActivation = false;
  SetUsable(BackButton, true);
}

void マネージャー::GOPanel() {
  // Set further down when an earlier results screen offered the continue, so the results after a
  // continue grant no experience.
  if (Continued) {
    Write(XPText, "You can't get EXP As you have continued!");
  } else if (data::DataManeger* store = dataManeger.get()) {
    // Read before AddXP: gained is measured from this level and GetXP counts up from it, while the
    // bar and its text start at the old numbers.
    元のレベル = store->GetLevel();
    Write(LevelText, std::to_string(元のレベル));
    if (auto* bar = Part<engine::ui::Slider>(XPBar)) {
      bar->SetMaxValue(static_cast<float>(store->GetMaxXP()));
      bar->SetValue(static_cast<float>(store->GetXP()));
    }
    Write(XPText, std::to_string(store->GetXP()) + "/" + std::to_string(store->GetMaxXP()));
    const int GotXP = RunExperience(Score, CountCoin);
    store->AddXP(GotXP);
    // Going from level 4 to level 6 gives gained = 2: 200 coins, 10 gems and 2 energy. Without a
    // new level the three grants add 0.
    const int gained = store->GetLevel() - 元のレベル;
    store->AddCoin(gained * 100);
    store->AddGem(gained * 5);
    store->AddEnergyWhithOutMax(gained);
    // Off while the bar fills, so the run cannot be continued in the middle of the replay; GetXP
    // switches it on after the last point.
    SetUsable(ContinueButton, false);
    StartCoroutine(GetXP(GotXP));
  } else {
    // Without the profile there is nothing to grant, but the player must still be able to go back.
    Log::Error("マネージャー: no profile store (tag \"DataManeger\"); the run earns no experience");
  }

  // Continued is set when the offer is made, not when the video has been watched. The experience
  // branch above has already used the old value, so this order must stay: setting it earlier would
  // cost the first results their experience.
  if (Continued) {
    if (ContinueButton) engine::Destroy(*ContinueButton);
  } else if (engine::Random::Range(0, 4) == 1) {
    if (ContinueButton) engine::Destroy(*ContinueButton);
  } else {
    Continued = true;
  }

  Write(GOCoinCount, std::to_string(CountCoin));
  Write(GOScoreCount, run::ScoreText(Score));
  if (engine::GameObject* panel = GameOverPanel.get()) {
    panel->SetActive(true);
    engine::tween::Scale(*panel, glm::vec3(kResultsShownScale, kResultsShownScale, 0.0f), 0.3f)
        .SetEase(engine::Ease::InOutBack);
  }
  Show(Dimed, true);
}

// Replays on the bar what AddXP has already put in the store, one point a step, without touching
// the store. With the bar at 95 of 100 and GotXP at 10, five steps fill it, the level-up panel
// holds the loop until it is dismissed, and the other five bring the emptied bar to 5.
engine::Routine マネージャー::GetXP(int GotXP) {
  for (int step = 0; step < GotXP; ++step) {
    auto* bar = Part<engine::ui::Slider>(XPBar);
    if (bar == nullptr) {
      Log::Error("マネージャー: no experience bar (XPBar) to fill");
      co_return;
    }
    bar->SetValue(bar->value() + 1.0f);
    co_await engine::WaitForSeconds(0.01f);
    // The bar may have gone during the wait, so the pointer taken before it is not used again.
    bar = Part<engine::ui::Slider>(XPBar);
    if (bar == nullptr) co_return;
    Write(XPText, std::to_string(static_cast<int>(bar->value())) + "/" +
                      std::to_string(data::DataManeger::CalculationMaxXP(元のレベル)));
    // Exact comparison works because the bar moves in steps of 1 and its maximum comes from an
    // integer; a float holds whole numbers exactly up to 2^24.
    if (bar->value() == bar->maxValue()) {
      bar->SetValue(0.0f);
      元のレベル += 1;
      Write(LevelText, std::to_string(元のレベル));
      bar->SetMaxValue(static_cast<float>(data::DataManeger::CalculationMaxXP(元のレベル)));
      ShowLevelUp();
      // ShowLevelUp must have set the flag by now, or the panel would be reset as soon as it was
      // shown. LevelUPContinue clears it.
      co_await engine::WaitUntil([this] { return !レベルアップコンテニュー待ち; });
      ResetLevelUp();
    }
  }
  SetUsable(ContinueButton, true);
}

void マネージャー::ShowLevelUp() {
  レベルアップコンテニュー待ち = true;
  Show(LevelUPPanel, true);
  Write(LUPLevelText, std::to_string(元のレベル));
  if (auto* back = Part<engine::ui::RectTransform>(LevelUpBack))
    levelUpTweens_[0] = engine::ui::tween::AnchorPosY(*back, kLevelUpBackShownY, 0.7f).SetEase(engine::Ease::OutBounce);
  if (engine::ui::Image* image = LevelUpImage.get()) {
    engine::Ref<engine::ui::Image> ref(image);
    levelUpTweens_[1] = engine::tween::Value(*image, 0.0f, 1.0f, 1.0f, [ref](float v) {
                          if (ref) ref->SetFillAmount(v);
                        })
                            .SetDelay(0.5f)
                            .SetEase(engine::Ease::OutQuint);
  }
  if (engine::GameObject* rewards = LevelUpRewards.get())
    levelUpTweens_[2] = ScaleHeight(*rewards, 0.5f, 1.0f).SetDelay(0.6f).SetEase(engine::Ease::OutCirc);
}

void マネージャー::ResetLevelUp() {
  // The player can dismiss the panel before the tweens end at 1.6 s; one still running would
  // overwrite the parked values set below.
  for (engine::TweenHandle& tween : levelUpTweens_) tween.Kill();
  if (LevelUpImage) LevelUpImage->SetFillAmount(0.0f);
  // ScaleHeight changes the height alone, so the width of 0.5 has to be set here, with the height
  // back at 0 for the next opening.
  if (LevelUpRewards) LevelUpRewards->transform().SetLocalScale(glm::vec3(0.5f, 0.0f, 0.0f));
  if (auto* back = Part<engine::ui::RectTransform>(LevelUpBack))
    back->anchoredPosition = glm::vec2(back->anchoredPosition.x, kLevelUpBackParkedY);
  // Parked, the plate is out of sight but still shown: hidden, it is not walked, hit-tested and drawn
  // in every frame of the rest of the results and of a continued run.
  Show(LevelUPPanel, false);
}

// Only releases the wait; GetXP then closes the panel through ResetLevelUp and carries on with the
// remaining points.
void マネージャー::LevelUPContinue() { レベルアップコンテニュー待ち = false; }

// =====================================================================================================
// [SECTION] The continue
// =====================================================================================================

void マネージャー::Continue() {
  if (!adManager) {
    Log::Error("マネージャー: no advert controller (adManager) to show the continue video");
    return;
  }
  adManager->ShowRewardAd(&gameObject());
}

void マネージャー::GetReward() {
  Log::Info("GetReward");
  if (bannerManager) bannerManager->HideBanner();
  if (engine::GameObject* panel = GameOverPanel.get()) {
    panel->SetActive(false);
    // Back to the small scale, so that the next GOPanel has something to grow from.
    panel->transform().SetLocalScale(glm::vec3(kResultsHiddenScale, kResultsHiddenScale, 0.0f));
  }
  Show(Dimed, false);

  for (const engine::Ref<engine::GameObject>& ref : MoveObjects) {
    if (engine::GameObject* object = ref.get()) {
      if (objecPool) {
        objecPool->DesObject(*object);
      } else {
        object->SetActive(false);
      }
    }
  }
  MoveObjects.clear();

  if (プレイヤー* runner = Player.get()) {
    if (runner->an) runner->an->SetBool("GameOverB", false);
    // glm takes w first, so this is the identity: the runner stands upright again whatever pose
    // the crash left.
    runner->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (cc) cc->SetEnabled(true);
    if (auto* reader = runner->gameObject().GetComponent<RunnerInput>()) reader->SetEnabled(true);
    runner->SetEnabled(true);
  } else {
    Log::Error("マネージャー: no runner to continue with");
  }
  // The run restarts at 10 whatever its speed was at the crash; Score and CountCoin are not reset
  // here and count on.
  Speed = 10.0f;
  Invoke("LocalUpdate", 1.0f);
}

// =====================================================================================================
// [SECTION] Back to the lobby
// =====================================================================================================

void マネージャー::Back() {
  if (leaving_) return;  // banked once; the button may be pressed again while the panel scales away
  leaving_ = true;
  SetUsable(BackButton, false);

  const long long s = ScoreRoundedUp(Score);
  if (data::DataManeger* store = dataManeger.get()) {
    bool raised = false;
    if (store->HighScore < s) {
      store->HighScore = static_cast<int>(s);
      raised = true;
    }
    // Checked apart from the all-time record: with records of 900 and 300, a score of 500 raises
    // this one alone and is still saved and ranked. An equal score raises neither.
    if (store->SeasonHighScore < s) {
      store->SeasonHighScore = static_cast<int>(s);
      raised = true;
    }
    if (raised) {
      Log::Info("ハイスコア!!");
      store->SaveScoreData();
      store->RankIn();
    }
  }
  if (bannerManager) bannerManager->DestroyBanner();
  if (data::DataManeger* store = dataManeger.get()) {
    // Added before the two saves below, so that the coins are in the store when it is written.
    store->AddCoin(CountCoin);
    store->SaveStarsData();
    store->SaveItemsData();
  } else {
    Log::Error("マネージャー: no profile store (tag \"DataManeger\"); the run's coins are not banked");
  }

  if (engine::GameObject* panel = GameOverPanel.get()) {
    engine::Ref<engine::GameObject> ref(panel);
    engine::tween::Scale(*panel, glm::vec3(kResultsHiddenScale, kResultsHiddenScale, 0.0f), 0.2f)
        .SetEase(engine::Ease::InOutQuint)
        .OnComplete([ref] {
          // The lobby may replace this scene before the 0.2 s are over, so the panel is tested
          // before it is hidden.
          if (ref) ref->SetActive(false);
        });
  }
  // A lobby load that could not start (logged then) is tried once more, so the way back stays open.
  if (!asyncLobby) asyncLobby = engine().LoadSceneAsync("Lobby");
  // Releases the load that LoadLobby held back; a load started just above may switch scenes as
  // soon as it is ready.
  if (asyncLobby) asyncLobby->allowSceneActivation = true;
  Show(LoadingPanel, true);
  Show(Dimed, true);
}

// =====================================================================================================
// [SECTION] The message strip
// =====================================================================================================

void マネージャー::BottomMessage(std::string text) {
  // Stops the hide still pending from an earlier message. With messages at 0 s and 3 s, the second
  // stays until 8 s instead of being taken away at 5 s.
  if (messageHide_ != 0) StopCoroutine(messageHide_);
  messageHide_ = 0;
  // A slide-out caught halfway would otherwise keep pulling the strip away and then hide it under
  // the new text.
  messageSlide_.Kill();
  auto* strip = Part<engine::ui::RectTransform>(MessagePanel);
  if (strip == nullptr) {
    Log::Error("マネージャー: no message strip (MessagePanel) for \"" + text + "\"");
    return;
  }
  MessagePanel->SetActive(true);
  Write(BottomText, std::move(text));
  messageSlide_ = engine::ui::tween::AnchorPosY(*strip, kMessageShownY, 0.3f).SetEase(engine::Ease::OutBounce);
  messageHide_ = StartCoroutine(ChancelMessage());
}

engine::Routine マネージャー::ChancelMessage() {
  co_await engine::WaitForSeconds(kMessageSeconds);
  auto* strip = Part<engine::ui::RectTransform>(MessagePanel);
  if (strip == nullptr) co_return;
  engine::Ref<engine::GameObject> panel = MessagePanel;
  // Kept in the same handle as the slide-in, so a new message can stop this one too. The panel is
  // hidden on completion, not at once, or the slide would not be seen.
  messageSlide_ = engine::ui::tween::AnchorPosY(*strip, kMessageHiddenY, 0.3f)
                      .SetEase(engine::Ease::OutBounce)
                      .OnComplete([panel] {
                        if (panel) panel->SetActive(false);
                      });
}

}  // namespace run
