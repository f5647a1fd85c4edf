#include "ads/game_scene_ad_manager.h"

#include <exception>

#include "ads/reward_receiver.h"
#include "engine/core/config.h"
#include "engine/core/log.h"

namespace ads {

namespace {

std::string ConfiguredUnitId() {
  try {
    return engine::Config::String("ads.gameSceneRewardedUnitId");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("The game scene has no continue video: ") + e.what());
    return {};
  }
}

}  // namespace

GameSceneAdManager::GameSceneAdManager() : RewardedAdController(ConfiguredUnitId()) {}

GameSceneAdManager::GameSceneAdManager(std::string unitId) : RewardedAdController(std::move(unitId)) {}

void GameSceneAdManager::ShowRewardAd(engine::GameObject* g) {
  RewardReceiver* receiver = ReceiverOn(g, "ShowRewardAd");
  if (receiver == nullptr) return;
  receiver->BottomMessage("Loading ads, please wait");
  if (!rewardedAd || !rewardedAd->IsLoaded()) {
    engine::Log::Info("DidntLoadRewardAd");
    return;
  }
  reternresalt = g;
  engine::Log::Info("LoadRewardAd");
  rewardedAd->Show();
}

const engine::Operations& GameSceneAdManager::operations() const {
  static const engine::Operations table{{"ShowRewardAd", engine::Op(&GameSceneAdManager::ShowRewardAd)}};
  return table;
}

}  // namespace ads
