/*
 * Holds at most one banner view and passes the game's requests on to the SDK. Each entry that
 * needs the SDK gets the service through StartAdService and does nothing more when that returns
 * null. Hiding keeps the view held, while destroying also clears the pointer, which is what the
 * later calls test.
 */
#include "ads/banner_ad_manager.h"

#include <string>

#include "ads/ad_service.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/ads/mobile_ads.h"

namespace ads {

using engine::Log;

// Covers a controller that ends without OnDestroy. After OnDestroy the pointer is null, so Destroy
// is not called a second time from here.
BannerAdManager::~BannerAdManager() {
  if (bannerView) bannerView->Destroy();
}

void BannerAdManager::Start() {
  // adsOff_ goes by reference: the first failure sets it, and later calls return null without
  // another try.
  if (AdService* service = StartAdService(engine(), adsOff_))
    (void)service->sdk().Initialize(service->config().applicationId);  // a refusal is logged by the SDK
}

void BannerAdManager::OnDestroy() {
  // The pointer is public and shared, so dropping it need not end the view; Destroy does that
  // whoever else holds it.
  if (bannerView) bannerView->Destroy();
  bannerView.reset();
}

void BannerAdManager::RequestBanner() {
  AdService* service = StartAdService(engine(), adsOff_);
  if (service == nullptr) return;
  const platform::ads::AdSize size{320, 100};  // the large banner, in portrait
  if (bannerView) bannerView->Destroy();       // replaced: gone from the screen, its listeners dropped
  bannerView = service->sdk().CreateBannerView(service->config().bannerUnitId, size, platform::ads::AdPosition::Top);
  // Subscribed before LoadAd, so no event of the load can be missed. The lambdas capture nothing
  // and the handlers are static, so an event on the SDK's thread touches no member of this
  // controller.
  bannerView->OnAdLoaded += [] { HandleOnAdLoaded(); };
  bannerView->OnAdFailedToLoad += [](const platform::ads::AdError& error) { HandleOnAdFailedToLoad(error); };
  bannerView->OnAdOpening += [] { HandleOnAdOpened(); };
  bannerView->OnAdClosed += [] { HandleOnAdClosed(); };
  bannerView->OnAdLeavingApplication += [] { HandleOnAdLeavingApplication(); };
  bannerView->LoadAd(platform::ads::AdRequest{});
}

void BannerAdManager::HideBanner() {
  if (!bannerView) {
    Log::Warning("HideBanner: no banner is held");
    return;
  }
  bannerView->Hide();
}

void BannerAdManager::DestroyBanner() {
  if (!bannerView) {
    Log::Warning("DestroyBanner: no banner is held");
    return;
  }
  bannerView->Destroy();
  bannerView.reset();
}

void BannerAdManager::HandleOnAdLoaded() { Log::Info("HandleAdLoaded event received"); }

void BannerAdManager::HandleOnAdFailedToLoad(const platform::ads::AdError& error) {
  Log::Info("HandleFailedToReceiveAd event received with message: " + error.message);
}

void BannerAdManager::HandleOnAdOpened() { Log::Info("HandleAdOpened event received"); }

void BannerAdManager::HandleOnAdClosed() { Log::Info("HandleAdClosed event received"); }

void BannerAdManager::HandleOnAdLeavingApplication() { Log::Info("HandleAdLeavingApplication event received"); }

const engine::Operations& BannerAdManager::operations() const {
  static const engine::Operations table{
      {"RequestBanner", engine::Op(&BannerAdManager::RequestBanner)},
      {"HideBanner", engine::Op(&BannerAdManager::HideBanner)},
      {"DestroyBanner", engine::Op(&BannerAdManager::DestroyBanner)}};
  return table;
}

}  // namespace ads
