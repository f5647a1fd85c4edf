/*
 * Carries an earned reward from the SDK's listeners to the scene controller that grants it. Start
 * initialises the SDK and has CreateAndLoad subscribe and load an advert; from then on the
 * listeners and the main loop share nothing but the atomic flag. Update polls that flag, waits
 * while a video card is shown, then clears it and calls the receiver found on the scene object.
 * Start, CreateAndLoad and Update each ask Service() for the SDK and allow for null.
 */
#include "ads/rewarded_ad_controller.h"

#include "ads/ad_service.h"
#include "ads/reward_receiver.h"
#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/ads/mobile_ads.h"

namespace ads {

using engine::Log;

RewardedAdController::RewardedAdController(std::string unitId) : adUnitId(std::move(unitId)) {}

std::string RewardedAdController::ConfiguredUnitId(const std::string& key, std::string_view without) {
  try {
    return engine::Config::String(key);
  } catch (const std::exception& e) {
    Log::Error(std::string(without) + ": " + e.what());
    return {};
  }
}

RewardedAdController::~RewardedAdController() {
  // OnDestroy empties the pointer, so this acts only if an advert is still held when the object
  // itself goes.
  if (rewardedAd) rewardedAd->Destroy();
}

AdService* RewardedAdController::Service() { return StartAdService(engine(), serviceFailed_); }

void RewardedAdController::Start() {
  AdService* service = Service();
  if (service == nullptr) return;
  (void)service->sdk().Initialize(service->config().applicationId);  // a refusal is logged by the SDK
  CreateAndLoad();
}

void RewardedAdController::CreateAndLoad() {
  AdService* service = Service();
  if (service == nullptr) return;
  rewardedAd = service->sdk().CreateRewardedAd(adUnitId);
  // The listeners are attached before LoadAd below, so an event raised as soon as loading begins
  // already finds them.
  rewardedAd->OnAdLoaded += [] { HandleRewardedAdLoaded(); };
  rewardedAd->OnUserEarnedReward += [flag = rewardflag](const platform::ads::Reward& reward) {
    HandleUserEarnedReward(*flag, reward);
  };
  rewardedAd->OnAdClosed += [flag = rewardflag] { HandleRewardedAdClosed(*flag); };
  rewardedAd->LoadAd(platform::ads::AdRequest{});
}

void RewardedAdController::HandleRewardedAdLoaded() { Log::Info("HandleRewardedAdLoaded event received"); }

void RewardedAdController::HandleUserEarnedReward(std::atomic<bool>& flag, const platform::ads::Reward&) {
  flag.store(true);  // what the reward is (type, amount) is the game's to decide, not the server's
}

void RewardedAdController::HandleRewardedAdClosed(const std::atomic<bool>& flag) {
  Log::Info("HandleRewardedAdClosed event received");
  Log::Info(flag.load() ? "true" : "false");
}

void RewardedAdController::Update() {
  if (!rewardflag->load()) return;
  AdService* service = Service();
  // Returning here leaves the flag set, so the reward waits for a later frame. Without a service
  // there is no card to wait for and the reward goes out at once.
  if (service != nullptr && service->sdk().videoCardShown()) return;  // the player is still on the video
  // Cleared before the receiver is looked up: if the object is gone, the reward is logged once and
  // dropped instead of being tried again each frame.
  if (!rewardflag->exchange(false)) return;
  if (RewardReceiver* receiver = ReceiverOn(reternresalt.get(), "GetReward")) receiver->GetReward();
}

void RewardedAdController::OnDestroy() {
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd.reset();
}

RewardReceiver* RewardedAdController::ReceiverOn(engine::GameObject* g, std::string_view operation) const {
  if (g == nullptr) {
    Log::Error(std::string(operation) + ": the scene object to reward no longer exists");
    return nullptr;
  }
  auto* receiver = g->GetComponent<RewardReceiver>();
  if (receiver == nullptr)
    Log::Error(std::string(operation) + ": \"" + g->name() + "\" has no controller that takes rewards");
  return receiver;
}

}  // namespace ads
