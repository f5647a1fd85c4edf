/*
 * Forwards a rewarded advert's calls to the shared core through a weak pointer. With the core
 * gone, LoadAd logs a warning, while IsLoaded and Show return false.
 */
#include "platform/ads/rewarded_ad.h"

#include "engine/core/log.h"
#include "platform/ads/ad_core.h"

namespace platform::ads {

RewardedAd::RewardedAd(Pass, std::weak_ptr<AdCore> core, std::string adUnitId)
    : core_(std::move(core)), adUnitId_(std::move(adUnitId)) {}

void RewardedAd::LoadAd(const AdRequest&) {
  if (auto core = core_.lock())
    core->Load(shared_from_this());
  else
    engine::Log::Warning("The advertising SDK has shut down; a rewarded advert cannot load");
}

bool RewardedAd::IsLoaded() const {
  const auto core = core_.lock();
  return core && core->IsLoaded(*this);
}

bool RewardedAd::Show() {
  const auto core = core_.lock();
  return core && core->Show(shared_from_this());
}

void RewardedAd::Destroy() {
  {
    std::lock_guard lock(dispatch_);  // waits for a listener of this advert that is running
    // Set under the lock Dispatch holds while raising, so a later Dispatch raises nothing, even if
    // the core has yet to hear of it through Forget below.
    destroyed_ = true;
    OnAdLoaded.Clear();
    OnAdFailedToLoad.Clear();
    OnAdOpening.Clear();
    OnAdStarted.Clear();
    OnUserEarnedReward.Clear();
    OnAdClosed.Clear();
  }
  if (auto core = core_.lock()) core->Forget(*this);
}

}  // namespace platform::ads
