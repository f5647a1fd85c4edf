#pragma once
// LobbyRewardAd: the lobby's rewarded video; watched to its end it gives one energy point (the lobby
// controller's GetReward). A rewarded controller like the game scene's (rewarded_ad_controller.h:
// start-up sequence, events, the atomic flag, the per-frame hand-off), with three differences:
//  - it loads a fresh advert 3 s after each showing (LoadNewAd, a delayed call never cancelled, run
//    whether or not the player finishes the video), so the player may watch again and again;
//  - it shows "Loading ads, please wait" only when no advert is ready;
//  - it rewards the lobby controller of the object handed to ShowRewardAd.
// An advert whose first load failed stays unavailable until the lobby is entered again (LoadNewAd is
// scheduled only after a showing).
//
// ShowRewardAd(g) (the lobby's ShowAd, with the lobby's own object; also by name):
//   loaded:  `reternresalt` = g, log "LoadRewardAd", show the video, LoadNewAd in 3 s;
//   else:    log "DidntLoadRewardAd", BottomMessage("Loading ads, please wait") on g's receiver.

#include <string>

#include "ads/rewarded_ad_controller.h"

namespace ads {

class LobbyRewardAd : public RewardedAdController {
 public:
  // The unit id from the configuration ("ads.lobbyRewardedUnitId"); if it is missing, an error line
  // and an empty id, whose load the SDK refuses (the lobby then has no energy video).
  LobbyRewardAd();
  explicit LobbyRewardAd(std::string unitId);

  void ShowRewardAd(engine::GameObject* g);
  void LoadNewAd();

  [[nodiscard]] const engine::Operations& operations() const override;
};

}  // namespace ads
