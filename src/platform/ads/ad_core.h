#pragma once
// Inside the advertising SDK: its state, its worker and its random source, shared by MobileAds and
// the adverts it made (which hold it weakly, so they outlive it harmlessly).
//
// Locks, always taken in this order: an advert's dispatch lock, then the core's lock, then the worker's.
// Listeners run with only their advert's dispatch lock held.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_draw_model.h"
#include "platform/ads/ad_settings.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/ad_worker.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/rewarded_ad.h"

namespace platform::ads {

class AdCore : public std::enable_shared_from_this<AdCore> {
 public:
  explicit AdCore(const AdSettings& settings);
  ~AdCore();

  std::optional<AdError> Initialize(std::string_view applicationId);
  bool initialized() const;
  void Shutdown();

  // Rewarded adverts.
  void Load(const std::shared_ptr<RewardedAd>& ad);
  bool IsLoaded(const RewardedAd& ad) const;
  bool Show(const std::shared_ptr<RewardedAd>& ad);
  void Forget(RewardedAd& ad);

  // Banners.
  void Track(const std::shared_ptr<BannerView>& banner);
  void Load(const std::shared_ptr<BannerView>& banner);
  void SetHidden(BannerView& banner, bool hidden);
  bool IsVisible(const BannerView& banner) const;
  void Forget(BannerView& banner);

  // The screen.
  void Tick(double realSeconds);
  void SetScreenSize(int width, int height);
  bool videoCardShown() const;
  std::optional<VideoCardModel> VideoCard() const;
  bool VideoCard(VideoCardModel& into) const;
  bool videoCardRewardEarned() const;
  std::vector<BannerModel> Banners() const;
  // `held` keeps the banners being laid out until the lock is let go (their last owner may let go of
  // them meanwhile); the caller keeps it, and `into`, for their room.
  void Banners(std::vector<BannerModel>& into, std::vector<std::shared_ptr<BannerView>>& held) const;
  bool PointerPressed(float x, float y);
  bool HitClose(float x, float y);
  bool PressClose();
  bool SkipToEnd();

 private:
  struct Card {
    std::shared_ptr<RewardedAd> ad;  // the SDK keeps a shown advert until its card closes
    double secondsLeft = 0;
    bool rewardEarned = false;
  };

  // Whether the next load gets an advert (the seeded draw). Core lock held.
  bool DrawFill();
  // Why a load cannot even start, if it cannot. Core lock held.
  std::optional<std::string> LoadRefusal(std::string_view adUnitId) const;
  void EarnReward();                 // core lock held; the card is up and not yet rewarded
  std::shared_ptr<RewardedAd> CloseCard();  // core lock held; returns the advert to release unlocked
  bool OnCloseControl(float x, float y) const;  // core lock held; the card is up
  void LiveBanners(std::vector<std::shared_ptr<BannerView>>& into) const;  // core lock held

  template <class Ad, class F>
  void Raise(std::shared_ptr<Ad> ad, F raise) {
    worker_.Post(0, [ad = std::move(ad), raise = std::move(raise)] { ad->Dispatch([&] { raise(*ad); }); });
  }

  const AdSettings settings_;
  mutable std::mutex mutex_;
  std::mt19937 fillRandom_;
  std::string applicationId_;
  bool shutDown_ = false;
  std::optional<Card> card_;
  std::vector<std::weak_ptr<BannerView>> banners_;
  int screenWidth_ = 1080;
  int screenHeight_ = 1920;
  std::uint64_t tickets_ = 0;
  AdWorker worker_;  // last: stopped (in Shutdown) before the state above goes
};

}  // namespace platform::ads
