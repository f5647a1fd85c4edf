#pragma once
// A rewarded video advert for one unit identifier. Made by MobileAds::CreateRewardedAd.
//
// Life of one advert: LoadAd → (after the SDK's latency) loaded or failed to load → Show → opening,
// started → the video plays on the full-screen card (MobileAds::Tick) → at its end earned reward, and
// the card waits for its close control → closed. Closing before the end raises only closed: no reward.
// An advert is shown once; after it closed (or failed) LoadAd may load it again.
//
// Threading: every event is raised on the SDK's worker thread, never on the caller's, and never inside
// the call that caused it; see ad_event.h. Every member is safe from any thread.
//
// Lifetime: the game holds the advert through a shared_ptr. Dropping it while it loads cancels the
// load (no event); while its video is on the screen the SDK keeps it until the card closes, so its
// earned-reward and closed events still arrive. Destroy() ends it at once: the load is cancelled, its
// card (if up) is taken down without reward, its listeners are dropped, and no event of it is raised
// once Destroy() returns. Nothing is raised after the SDK itself has been destroyed.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_types.h"

namespace platform::ads {

class AdCore;
class MobileAds;

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
  std::recursive_mutex dispatch_;  // held while this advert's listeners run

 public:
  // Only the SDK makes adverts (MobileAds::Create...).
  class Pass {
    friend class MobileAds;
    Pass() = default;
  };

  RewardedAd(Pass, std::weak_ptr<AdCore> core, std::string adUnitId);
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  AdEvent<> OnAdLoaded{dispatch_};
  AdEvent<const AdError&> OnAdFailedToLoad{dispatch_};  // no fill, SDK not initialised, bad unit id
  AdEvent<> OnAdOpening{dispatch_};                     // the card went up
  AdEvent<> OnAdStarted{dispatch_};                     // the video began to play
  AdEvent<const Reward&> OnUserEarnedReward{dispatch_};  // the video reached its end; once per showing
  AdEvent<> OnAdClosed{dispatch_};                       // the card went down

  // Asks the advert server for a video. Ignored (with a warning) while loading, loaded or showing.
  void LoadAd(const AdRequest& request);
  // True once loaded and until shown.
  [[nodiscard]] bool IsLoaded() const;
  // Puts the video card up over everything. False (with a warning) when not loaded or when another
  // full-screen advert is already up.
  bool Show();
  void Destroy();

  [[nodiscard]] const std::string& adUnitId() const { return adUnitId_; }

 private:
  friend class AdCore;
  enum class State { Idle, Loading, Loaded, Showing, Shown, Failed, Destroyed };

  // Runs `raise` with the dispatch lock held, unless the advert was destroyed.
  template <class F>
  void Dispatch(F&& raise) {
    std::lock_guard lock(dispatch_);
    if (!destroyed_) raise();
  }

  const std::weak_ptr<AdCore> core_;
  const std::string adUnitId_;
  bool destroyed_ = false;  // guarded by dispatch_
  // Guarded by the core's lock:
  State state_ = State::Idle;
  std::uint64_t loadTicket_ = 0;
};

}  // namespace platform::ads
