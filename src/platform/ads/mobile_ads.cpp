/*
 * The public face of the SDK: it checks the settings, creates one core and passes nearly every
 * call straight to it. Adverts made here receive the core as a weak pointer, so they can outlive
 * this object without keeping the core alive.
 */
#include "platform/ads/mobile_ads.h"

#include "engine/core/log.h"
#include "platform/ads/ad_core.h"

namespace platform::ads {

namespace {
// Logs one error per replaced value and goes on, so bad settings never stop the SDK from being
// built.
AdSettings Usable(const AdSettings& settings) {
  CheckedAdSettings checked = CheckAdSettings(settings);
  for (const std::string& problem : checked.problems) engine::Log::Error(problem);
  return checked.settings;
}
}  // namespace

MobileAds::MobileAds(const AdSettings& settings) : core_(std::make_shared<AdCore>(Usable(settings))) {}

// Shutdown is called outright because releasing core_ may not end the core at once: an advert call
// on another thread can hold a locked pointer to it for a moment.
MobileAds::~MobileAds() { core_->Shutdown(); }

std::optional<AdError> MobileAds::Initialize(std::string_view applicationId) {
  return core_->Initialize(applicationId);
}
bool MobileAds::initialized() const { return core_->initialized(); }

std::shared_ptr<RewardedAd> MobileAds::CreateRewardedAd(std::string adUnitId) {
  return std::make_shared<RewardedAd>(RewardedAd::Pass{}, core_, std::move(adUnitId));
}

std::shared_ptr<BannerView> MobileAds::CreateBannerView(std::string adUnitId, AdSize size, AdPosition position) {
  auto banner = std::make_shared<BannerView>(BannerView::Pass{}, core_, std::move(adUnitId), size, position);
  // A banner is made known to the core at creation, whereas a rewarded advert first reaches it
  // through its own calls.
  core_->Track(banner);
  return banner;
}

void MobileAds::Tick(double realSeconds) { core_->Tick(realSeconds); }
void MobileAds::SetScreenSize(int width, int height) { core_->SetScreenSize(width, height); }
bool MobileAds::videoCardShown() const { return core_->videoCardShown(); }
std::optional<VideoCardModel> MobileAds::VideoCard() const { return core_->VideoCard(); }
bool MobileAds::VideoCard(VideoCardModel& into) const { return core_->VideoCard(into); }
bool MobileAds::videoCardRewardEarned() const { return core_->videoCardRewardEarned(); }
std::vector<BannerModel> MobileAds::Banners() const { return core_->Banners(); }
// Lends drawnBanners_ as working space with no lock taken here, so two threads in this overload
// would share one list.
void MobileAds::Banners(std::vector<BannerModel>& into) const { core_->Banners(into, drawnBanners_); }
bool MobileAds::PointerPressed(float x, float y) { return core_->PointerPressed(x, y); }
bool MobileAds::HitClose(float x, float y) { return core_->HitClose(x, y); }
bool MobileAds::PressClose() { return core_->PressClose(); }
bool MobileAds::SkipToEnd() { return core_->SkipToEnd(); }

}  // namespace platform::ads
