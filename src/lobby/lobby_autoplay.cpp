#include "lobby/lobby_autoplay.h"

#include <cstdio>
#include <thread>

#include "ads/ad_service.h"
#include "ads/lobby_reward_ad.h"
#include "data/data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "engine/ui/pointer_taps.h"
#include "lobby/lobby_maneger.h"
#include "lobby/shopping_autoplay.h"

namespace lobby {

namespace {

// Long enough for a window to open and the player to read it, as a player would.
constexpr double kLook = 0.6;
// Go slides in 1 s after the rank, in 0.5 s.
constexpr double kGoSettles = 1.6;
constexpr double kVideoGiveUp = 5.0;
constexpr auto kPlayerFrame = std::chrono::milliseconds(16);

// A finger's tap on the button, when it can be pressed; it lands in the next frame.
void Press(const engine::Ref<engine::ui::Button>& button) {
  if (button && button->interactable()) engine::ui::TapOn(button->engine(), button->gameObject());
}

}  // namespace

void LobbyAutoplay::Enter(Phase phase) {
  phase_ = phase;
  phaseSince_ = engine().clock().unscaledTime;
}

double LobbyAutoplay::InPhase() const { return engine().clock().unscaledTime - phaseSince_; }

void LobbyAutoplay::WaitAtAPlayersPace() {
  // The stand-in loads its video on real time, which a headless run outpaces by far: a second of
  // waiting would be thousands of frames of game time. Waiting, the hand lets each frame last as long
  // as a player's would, so the wait costs the game about what it costs a player.
  const auto now = std::chrono::steady_clock::now();
  if (lastWait_ != std::chrono::steady_clock::time_point{} && now - lastWait_ < kPlayerFrame)
    std::this_thread::sleep_for(kPlayerFrame - (now - lastWait_));
  lastWait_ = std::chrono::steady_clock::now();
}

void LobbyAutoplay::AfterRanking(const data::DataManeger& store) {
  if (store.GetEnergy() < store.GetMaxEnergy() && watchButton) {
    Press(energyButton);
    Enter(Phase::Window);
  } else {
    Enter(Phase::Go);
  }
}

bool LobbyAutoplay::GaveUp() const { return InPhase() >= kVideoGiveUp; }

void LobbyAutoplay::Update() {
  LobbyManeger* l = lobby.get();
  if (l == nullptr || !l->dataManeger) return;
  data::DataManeger& store = *l->dataManeger;
  if (store.username.empty()) {
    store.username = "Autoplay";
    engine::Settings::SetString("_user_name_", store.username);
  }
  auto* adService = engine().FindService<ads::AdService>();
  // "You are number one!" covers the lobby until its button is tapped, as a player would.
  if (l->BeOneOanel && l->BeOneOanel->activeInHierarchy()) {
    if (InPhase() < kLook) return;
    const std::vector<engine::ui::Button*> buttons = l->BeOneOanel->GetComponentsInChildren<engine::ui::Button>();
    if (!buttons.empty()) engine::ui::TapOn(engine(), buttons.front()->gameObject());
    Enter(phase_);
    return;
  }
  switch (phase_) {
    case Phase::Waiting:
      if (!l->rankArrived()) return;
      if (!rankSeen_) {
        rankSeen_ = true;
        Enter(Phase::Waiting);
      }
      if (InPhase() < kGoSettles) return;
      if (rankingButton) {
        Press(rankingButton);
        Enter(Phase::Ranking);
      } else {
        AfterRanking(store);
      }
      return;
    case Phase::Ranking: {
      const bool shown = l->RankingPanel && l->RankingPanel->activeSelf();
      const bool failed = l->NetworkFailedPanel && l->NetworkFailedPanel->activeSelf();
      if (!shown && !failed) {
        // The fetch always answers, within the back end's own time-out.
        WaitAtAPlayersPace();
        return;
      }
      if (!rankingAnswered_) {
        rankingAnswered_ = true;
        Enter(Phase::Ranking);  // the look starts now
        if (shown)
          std::printf("ranking: rank %d (%zu on the board)\n", l->userRank, l->rName.size());
        else
          std::printf("ranking: offline\n");
        std::fflush(stdout);
      }
      if (InPhase() < kLook) return;
      Press(shown ? closeRankingButton : closeFailedButton);
      AfterRanking(store);
      return;
    }
    case Phase::Window: {
      if (InPhase() < kLook) return;
      const bool ready = l->rewardAd && l->rewardAd->rewardedAd && l->rewardAd->rewardedAd->IsLoaded();
      if (!ready) {
        WaitAtAPlayersPace();
        if (GaveUp()) {
          Press(closeEnergyButton);
          Enter(Phase::Go);
        }
        return;
      }
      energyBefore_ = store.GetEnergy();
      Press(watchButton);
      skipped_ = false;
      Enter(Phase::Video);
      return;
    }
    case Phase::Video:
      if (adService == nullptr || !adService->sdk().videoCardShown()) {
        if (skipped_ || GaveUp()) Enter(Phase::Reward);
        return;
      }
      // As a player: watch the video to its end, then, a moment later, tap the card's close control.
      if (!skipped_) {
        skipped_ = adService->sdk().videoCardRewardEarned();
        Enter(Phase::Video);
      } else if (InPhase() >= kLook) {
        (void)ads::TapCardClose(engine(), *adService);
        Enter(Phase::Video);
      }
      return;
    case Phase::Reward:
      // The point arrives a frame after the card has gone; then the window closes.
      if (store.GetEnergy() == energyBefore_ && !GaveUp()) return;
      if (InPhase() < kLook) return;
      Press(closeEnergyButton);
      Enter(Phase::Go);
      return;
    case Phase::Go:
      if (InPhase() < kLook) return;
      if (ShoppingAutoplay* round = shopping.get(); round != nullptr && !round->done()) {
        round->Begin();
        return;
      }
      if (l->GoButton && l->GoButton->interactable()) {
        Press(l->GoButton);
        Enter(Phase::Done);
        return;
      }
      if (!toldNoEnergy_ && store.GetEnergy() <= 0) {
        toldNoEnergy_ = true;
        std::printf("lobby: no energy left, waiting for the next point\n");
        std::fflush(stdout);
      }
      return;
    case Phase::Done:
      // A tap that came while Go was still sliding in may have missed: again, until it took.
      if (InPhase() >= kLook && l->GoButton && l->GoButton->interactable()) {
        Press(l->GoButton);
        Enter(Phase::Done);
      }
      return;
  }
}

}  // namespace lobby
