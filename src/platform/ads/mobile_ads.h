#pragma once
// The advertising SDK stand-in: what a mobile ads SDK does on a phone, played on the desktop.
//
// One per process in the game (the app makes it at start-up from the "ads" settings); tests make their
// own. The game's advert controllers call it as they would call the real SDK:
//
//   sdk.Initialize(applicationId);
//   auto ad = sdk.CreateRewardedAd(unitId);
//   ad->OnUserEarnedReward += [flag](const Reward&) { flag->store(true); };   // SDK thread
//   ad->LoadAd(AdRequest{});
//   if (ad->IsLoaded()) ad->Show();
//   auto banner = sdk.CreateBannerView(unitId, AdSize{320, 100}, AdPosition::Top);
//   banner->LoadAd(AdRequest{});  banner->Hide();  banner->Destroy();
//
// Threads: the SDK has one worker thread of its own. Loads complete there after the settings' latency
// (real time; with the settings' frameTime, the time fed by Tick, and events are then raised only
// inside Tick, which returns once they have been), and every event of every advert is raised there,
// without the SDK's lock held. A listener must therefore only touch what is safe from another thread
// (an atomic flag, the log), and what it touches must outlive it: call the advert's Destroy() before
// that goes (Destroy waits for a listener that is running), or capture shared state (a shared_ptr to
// the flag) rather than `this`, since an advert dropped while its video is up still raises earned
// reward and closed. Every member
// is safe from any thread; the screen members below are meant for the main loop.
//
// The screen: a shown rewarded video puts up a full-screen card over everything, and loaded banners sit
// at their positions. The SDK owns their state; whoever draws the frame asks for plain shapes
// (VideoCard, Banners) and hands pointer presses to PointerPressed. The card's clock runs on real time
// fed by Tick, so it keeps going while the game's time scale is 0.
//
// At the end of a video the card raises earned reward and then stays up (countdown 0, "Reward earned")
// until its close control is pressed, as phone SDKs do; it never closes by itself.
//
// Destruction stops the worker (a listener that is running finishes first) and takes the card and the
// banners down; no event is raised once the destructor returns. Adverts still held by the game then do
// nothing (IsLoaded false, Show false, loads ignored).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_draw_model.h"
#include "platform/ads/ad_settings.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/rewarded_ad.h"

namespace platform::ads {

class AdCore;

class MobileAds {
 public:
  // Values out of range are logged as errors and replaced by their defaults (CheckAdSettings).
  explicit MobileAds(const AdSettings& settings = {});
  ~MobileAds();
  MobileAds(const MobileAds&) = delete;
  MobileAds& operator=(const MobileAds&) = delete;

  // Starts the SDK for this application. Calling again with the same id does nothing; an invalid id,
  // or another id once initialised, is refused with an error (also logged) and changes nothing.
  // Loads before a successful Initialize fail with a message.
  std::optional<AdError> Initialize(std::string_view applicationId);
  [[nodiscard]] bool initialized() const;

  [[nodiscard]] std::shared_ptr<RewardedAd> CreateRewardedAd(std::string adUnitId);
  [[nodiscard]] std::shared_ptr<BannerView> CreateBannerView(std::string adUnitId, AdSize size = {},
                                                             AdPosition position = AdPosition::Top);

  // ---- the screen (main loop) ----

  // Advances the card's video by this much real time; call once per frame with the unscaled frame
  // time. Reaching the end raises earned reward (once). With frameTime, also the SDK's own clock: the
  // loads due complete and the events waiting are raised before it returns.
  void Tick(double realSeconds);
  // The screen size in pixels that VideoCard, Banners and PointerPressed use (= 1080 x 1920).
  void SetScreenSize(int width, int height);

  [[nodiscard]] bool videoCardShown() const;
  [[nodiscard]] std::optional<VideoCardModel> VideoCard() const;
  // The same into a card kept by the caller (false, and `into` untouched, when no card is up): drawn
  // every frame, it keeps its room.
  bool VideoCard(VideoCardModel& into) const;
  // Whether the card that is up has played its video to the end.
  [[nodiscard]] bool videoCardRewardEarned() const;
  // The banners on the screen, oldest first (draw them before the card).
  [[nodiscard]] std::vector<BannerModel> Banners() const;
  // The same into a list kept by the caller, whose room it keeps. Main loop only.
  void Banners(std::vector<BannerModel>& into) const;

  // A pointer press at screen pixel (x, y). True when the SDK took it: any press while the card is up
  // (the close control closes it, elsewhere nothing happens), or a press on a banner (which raises
  // opening, leaving the application and closed). False: the game may handle it.
  bool PointerPressed(float x, float y);

  // ---- the card's own controls (what a player's finger does; also for headless runs and tests) ----

  // True when (x, y) is on the close control of the card that is up; then the card closes.
  bool HitClose(float x, float y);
  // Closes the card as its close control does. False when no card is up.
  bool PressClose();
  // Plays the video to its end at once (raising earned reward if not yet). False when no card is up.
  bool SkipToEnd();

 private:
  std::shared_ptr<AdCore> core_;
  mutable std::vector<std::shared_ptr<BannerView>> drawnBanners_;  // Banners' room for what it holds
};

}  // namespace platform::ads
