#include "lobby/lobby_autoplay.h"

#include <cstdio>
#include <thread>

#include "ads/ad_service.h"
#include "ads/lobby_reward_ad.h"
#include "data/data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "lobby/lobby_maneger.h"
#include "lobby/shopping_autoplay.h"

namespace lobby {

namespace {

// Long enough for a window to open and the player to read it, as a player would.
constexpr double kLook = 0.6;
// Go slides in 1 s after the rank, in 0.5 s.
constexpr double kGoSettles = 1.6;
constexpr auto kVideoGiveUp = std::chrono::seconds(5);
constexpr auto kPlayerFrame = std::chrono::milliseconds(16);

void Press(const engine::Ref<engine::ui::Button>& button) {
  if (button && button->interactable()) button->Press();
}

}  // namespace

void LobbyAutoplay::Enter(Phase phase) {
  phase_ = phase;
  phaseSince_ = engine().clock().unscaledTime;
  wallSince_ = std::chrono::steady_clock::now();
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

bool LobbyAutoplay::GaveUp() const { return std::chrono::steady_clock::now() - wallSince_ >= kVideoGiveUp; }

void LobbyAutoplay::Update() {
  LobbyManeger* l = lobby.get();
  if (l == nullptr || !l->dataManeger) return;
  data::DataManeger& store = *l->dataManeger;
  if (store.username.empty()) {
    store.username = "Autoplay";
    engine::Settings::SetString("_user_name_", store.username);
  }
  auto* adService = engine().FindService<ads::AdService>();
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
      if (!skipped_) {
        skipped_ = adService->sdk().SkipToEnd();
        Enter(Phase::Video);
      } else if (InPhase() >= kLook) {
        (void)adService->sdk().PressClose();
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
        l->GoButton->Press();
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
      return;
  }
}

}  // namespace lobby
