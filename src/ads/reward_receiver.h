#pragma once
// What a rewarded-advert controller calls on the scene controller it rewards: the run director
// `マネージャー` in the game scene, the lobby controller in the lobby. That controller derives from
// this interface as well as from engine::Behaviour, so the advert controller finds it on the scene
// object it was handed (GameObject::GetComponent<RewardReceiver>()).
//
// Both calls come on the main loop: BottomMessage from ShowRewardAd, GetReward from the advert
// controller's per-frame check, one frame or more after the player earned the reward.

#include <string>

namespace ads {

class RewardReceiver {
 public:
  // The player watched the video to its end: grant what it was for (the continue, an energy point).
  virtual void GetReward() = 0;
  // A short message for the player in the controller's bottom message strip.
  virtual void BottomMessage(std::string text) = 0;

 protected:
  RewardReceiver() = default;
  RewardReceiver(const RewardReceiver&) = default;
  RewardReceiver& operator=(const RewardReceiver&) = default;
  virtual ~RewardReceiver() = default;
};

}  // namespace ads
