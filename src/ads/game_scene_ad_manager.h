#pragma once
// GameSceneAdManager: the game scene's rewarded video, which buys the one continue of a finished run.
// Lives on an object of the game scene; the run director `マネージャー` holds it as `adManager`.
//
// It loads one advert when the scene starts and never another: the game scene is loaded afresh for
// every run, so a video that failed to load, or was closed early, leaves no continue in this run.
//
// ShowRewardAd(g) (the director's Continue, with the director's own object; also by name):
//   1. always first: BottomMessage("Loading ads, please wait") on the RewardReceiver of g;
//   2. no advert loaded: log "DidntLoadRewardAd", nothing more;
//   3. else `reternresalt` = g, log "LoadRewardAd", show the video. Earning the reward leads to
//      GetReward() on g's receiver in a later frame (see RewardedAdController); closing early to nothing.

#include "ads/rewarded_ad_controller.h"

namespace ads {

class GameSceneAdManager : public RewardedAdController {
 public:
  // The unit id from the configuration ("ads.gameSceneRewardedUnitId"); if it is missing, an error
  // line and an empty id, whose load the SDK refuses (so there is simply no continue video).
  GameSceneAdManager();
  explicit GameSceneAdManager(std::string unitId);

  void ShowRewardAd(engine::GameObject* g);

  [[nodiscard]] const engine::Operations& operations() const override;
};

}  // namespace ads
