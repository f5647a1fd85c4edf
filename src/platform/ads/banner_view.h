#pragma once
// A banner advert of a size at a screen position. Made by MobileAds::CreateBannerView.
//
// LoadAd → (after the SDK's latency) loaded, and the banner is on the screen by itself unless hidden;
// or failed to load with a message. A press on the banner (MobileAds::PointerPressed) opens the
// advertiser's page: opening, leaving the application, then closed when the player is back (the
// stand-in's page comes back at once). LoadAd on a loaded banner fetches a fresh advert; the old one
// stays up meanwhile and also if the new load fails.
//
// Threading: events are raised on the SDK's worker thread (see ad_event.h); every member is safe from
// any thread.
//
// Lifetime: dropping the last shared_ptr removes the banner from the screen and cancels its load, like
// Destroy(). Destroy() also drops the listeners; no event of the banner is raised once it returns.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_types.h"

namespace platform::ads {

class AdCore;
class MobileAds;

class BannerView : public std::enable_shared_from_this<BannerView> {
  std::recursive_mutex dispatch_;  // held while this banner's listeners run

 public:
  // Only the SDK makes banners (MobileAds::Create...).
  class Pass {
    friend class MobileAds;
    Pass() = default;
  };

  BannerView(Pass, std::weak_ptr<AdCore> core, std::string adUnitId, AdSize size, AdPosition position);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  AdEvent<> OnAdLoaded{dispatch_};
  AdEvent<const AdError&> OnAdFailedToLoad{dispatch_};
  AdEvent<> OnAdOpening{dispatch_};
  AdEvent<> OnAdClosed{dispatch_};
  AdEvent<> OnAdLeavingApplication{dispatch_};

  void LoadAd(const AdRequest& request);  // ignored (with a warning) while a load is running
  void Show();                            // undoes Hide
  void Hide();
  void Destroy();

  // Loaded, not hidden, not destroyed: on the screen.
  [[nodiscard]] bool IsVisible() const;
  [[nodiscard]] const std::string& adUnitId() const { return adUnitId_; }
  [[nodiscard]] AdSize size() const { return size_; }
  [[nodiscard]] AdPosition position() const { return position_; }

 private:
  friend class AdCore;

  template <class F>
  void Dispatch(F&& raise) {
    std::lock_guard lock(dispatch_);
    if (!destroyed_) raise();
  }

  const std::weak_ptr<AdCore> core_;
  const std::string adUnitId_;
  const AdSize size_;
  const AdPosition position_;
  bool destroyed_ = false;  // guarded by dispatch_
  // Guarded by the core's lock:
  bool loading_ = false;
  bool hasAdvert_ = false;
  bool hidden_ = false;
  bool gone_ = false;  // destroyed, as the core sees it
  std::uint64_t loadTicket_ = 0;
};

}  // namespace platform::ads
