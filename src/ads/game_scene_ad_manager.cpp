/*
 * Shows the rewarded video held by the base controller and notes which object is to be rewarded.
 * Without a receiver on that object the call stops before any message or video.
 */
#include "ads/game_scene_ad_manager.h"

#include "ads/reward_receiver.h"
#include "engine/core/log.h"

namespace ads {

GameSceneAdManager::GameSceneAdManager()
    : RewardedAdController(ConfiguredUnitId("ads.gameSceneRewardedUnitId", "The game scene has no continue video")) {}

GameSceneAdManager::GameSceneAdManager(std::string unitId) : RewardedAdController(std::move(unitId)) {}

void GameSceneAdManager::ShowRewardAd(engine::GameObject* g) {
  RewardReceiver* receiver = ReceiverOn(g, "ShowRewardAd");
  if (receiver == nullptr) return;
  receiver->BottomMessage("Loading ads, please wait");
  if (!rewardedAd || !rewardedAd->IsLoaded()) {
    engine::Log::Info("DidntLoadRewardAd");
    return;
  }
  // Set before Show, so the target is already in place whenever the reward arrives. A refused call
  // leaves the previous target untouched.
  reternresalt = g;
  engine::Log::Info("LoadRewardAd");
  rewardedAd->Show();
}

const engine::Operations& GameSceneAdManager::operations() const {
  static const engine::Operations table{{"ShowRewardAd", engine::Op(&GameSceneAdManager::ShowRewardAd)}};
  return table;
}

}  // namespace ads
