#pragma once
// The part every rewarded-video controller shares (the game scene's GameSceneAdManager, the lobby's
// LobbyRewardAd): the advert it holds, the reward flag, and the hand-off of the reward to the main loop.
//
// Once when its scene starts (Start): initialise the SDK with the application id, create a rewarded
// advert for `adUnitId`, subscribe loaded, earned reward and closed (not failed to load), and load it
// with an empty request.
//
// The SDK raises those events on its own thread. The listeners therefore only log and set the flag,
// and they hold the flag itself (a shared atomic), never the controller: a listener that runs while
// or after the controller ends touches nothing that is gone.
//
// Per frame (Update): a set flag is cleared and handed on as GetReward() to the RewardReceiver on
// `reternresalt` — once per earned reward, and only while no full-screen advert is up, so the game
// takes the reward when the player is back from the video (on a phone the game does not run behind a
// full-screen advert; here it would, and a continued run must not start out of the player's sight).
//
// When the controller ends (its scene ends), the advert it holds is destroyed: its load is cancelled,
// a card still up is taken down without reward, and no event of it is raised afterwards.

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "platform/ads/rewarded_ad.h"

namespace ads {

class AdService;
class RewardReceiver;

class RewardedAdController : public engine::Behaviour {
 public:
  ~RewardedAdController() override;

  std::shared_ptr<platform::ads::RewardedAd> rewardedAd;  // the advert held; one at a time
  // Set on the SDK's thread when the player earned the reward; cleared on the main loop when handed on.
  const std::shared_ptr<std::atomic<bool>> rewardflag = std::make_shared<std::atomic<bool>>(false);
  std::string adUnitId;                       // from the configuration, at construction
  engine::Ref<engine::GameObject> reternresalt;  // whose controller gets the reward; set on every showing

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The event handlers, run on the SDK's thread. Static on purpose: they reach nothing but the flag.
  static void HandleRewardedAdLoaded();
  static void HandleUserEarnedReward(std::atomic<bool>& flag, const platform::ads::Reward& reward);
  static void HandleRewardedAdClosed(const std::atomic<bool>& flag);

 protected:
  explicit RewardedAdController(std::string unitId);
  // The unit id under `key` of the configuration; if it is missing, an error line ("<without>: ...")
  // and an empty id, whose load the SDK refuses (so the controller simply has no video).
  [[nodiscard]] static std::string ConfiguredUnitId(const std::string& key, std::string_view without);

  // Creates a fresh advert for `adUnitId`, subscribes its three events and loads it; the advert held
  // before is dropped without further calls (the SDK keeps one that is on the screen until it closes).
  void CreateAndLoad();
  // The receiver on `g`, or null with an error line naming `operation` (a missing object abandons it).
  [[nodiscard]] RewardReceiver* ReceiverOn(engine::GameObject* g, std::string_view operation) const;
  // The engine's advert service, or null (with an error line, once) when it cannot be made.
  [[nodiscard]] AdService* Service();

 private:
  bool serviceFailed_ = false;
};

}  // namespace ads
