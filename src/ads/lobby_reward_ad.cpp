/*
 * Shows the lobby's rewarded video when one is loaded and books the next load, so each showing
 * leads to a fresh advert. When none is ready it only logs and tells the player to wait.
 */
#include "ads/lobby_reward_ad.h"

#include "ads/reward_receiver.h"
#include "engine/core/log.h"

namespace ads {

namespace {

constexpr float kReloadAfterShowing = 3.0f;

}  // namespace

LobbyRewardAd::LobbyRewardAd()
    : RewardedAdController(ConfiguredUnitId("ads.lobbyRewardedUnitId", "The lobby has no energy video")) {}

LobbyRewardAd::LobbyRewardAd(std::string unitId) : RewardedAdController(std::move(unitId)) {}

void LobbyRewardAd::ShowRewardAd(engine::GameObject* g) {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    reternresalt = g;
    engine::Log::Info("LoadRewardAd");
    rewardedAd->Show();
    // The name is passed as text, so the compiler will not catch a rename of LoadNewAd here.
    Invoke("LoadNewAd", kReloadAfterShowing);
    return;
  }
  engine::Log::Info("DidntLoadRewardAd");
  // The receiver is needed for the message alone, so it is looked up only on this path.
  if (RewardReceiver* receiver = ReceiverOn(g, "ShowRewardAd")) receiver->BottomMessage("Loading ads, please wait");
}

void LobbyRewardAd::LoadNewAd() { CreateAndLoad(); }

const engine::Operations& LobbyRewardAd::operations() const {
  static const engine::Operations table{{"ShowRewardAd", engine::Op(&LobbyRewardAd::ShowRewardAd)},
                                        {"LoadNewAd", engine::Op(&LobbyRewardAd::LoadNewAd)}};
  return table;
}

}  // namespace ads
