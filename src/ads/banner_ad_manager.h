#pragma once
// BannerAdManager: the banner at the top of the screen while the results of a run are shown. Lives on
// an object of the game scene; the run director holds it as `bannerManager` and calls RequestBanner at
// game over, HideBanner when the run continues and DestroyBanner when the player goes back (directly or
// by name).
//
// Start initialises the SDK with the application id. RequestBanner makes a 320 x 100 banner for the
// banner unit id at the top of the screen, subscribes its five events (each only logs, on the SDK's
// thread) and loads it; once loaded it is on the screen by itself. A banner requested while one is held
// replaces it (a continued run lost again shows a fresh banner). The held banner is destroyed when the
// controller ends, so it never outlives the scene.

#include <memory>

#include "engine/core/behaviour.h"
#include "platform/ads/banner_view.h"

namespace ads {

class BannerAdManager : public engine::Behaviour {
 public:
  ~BannerAdManager() override;

  std::shared_ptr<platform::ads::BannerView> bannerView;  // the banner held, if any

  void Start() override;
  void OnDestroy() override;

  void RequestBanner();
  // Without a held banner these log a warning and do nothing.
  void HideBanner();
  void DestroyBanner();

  // The event handlers, run on the SDK's thread; they only log.
  static void HandleOnAdLoaded();
  static void HandleOnAdFailedToLoad(const platform::ads::AdError& error);
  static void HandleOnAdOpened();
  static void HandleOnAdClosed();
  static void HandleOnAdLeavingApplication();

  [[nodiscard]] const engine::Operations& operations() const override;

 private:
  bool adsOff_ = false;  // the advert service could not start (logged once): requests do nothing
};

}  // namespace ads
