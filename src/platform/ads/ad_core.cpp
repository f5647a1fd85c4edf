/*
 * Runs the life of adverts: their loads, the single full-screen card, the banners and the presses
 * on them. State changes under the core's lock, while listeners are reached through jobs posted to
 * the worker, which take the advert's dispatch lock. A load draws its outcome at once and a
 * delayed job settles it, provided its ticket is still current. Show puts the card up, Tick counts
 * it down to the reward and a press on its close button takes it away. Initialize has to succeed
 * before a load can start, and Shutdown turns later loads and shows into no-ops.
 */
#include "platform/ads/ad_core.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "platform/ads/ad_identifier.h"
#include "platform/ads/ad_layout.h"

namespace platform::ads {

using engine::Log;

AdCore::AdCore(const AdSettings& settings)
    : settings_(settings),
      fillRandom_(settings.seed),
      worker_(settings.frameTime ? AdWorker::Timing::FrameTime : AdWorker::Timing::RealTime) {}

AdCore::~AdCore() { Shutdown(); }

void AdCore::Shutdown() {
  worker_.Stop();  // first: no listener runs from here on
  std::optional<Card> card;
  {
    std::lock_guard lock(mutex_);
    // Stays set: Load, Show and Track check it under the lock and do nothing from here on.
    shutDown_ = true;
    card.swap(card_);
    banners_.clear();
  }
  // `card` goes here, outside the lock: it may hold the last reference to its advert.
}

// Repeating the call with the same id is harmless: no branch matches and no error comes back. A
// different id is refused and the first one stays in force.
std::optional<AdError> AdCore::Initialize(std::string_view applicationId) {
  std::optional<AdError> error;
  {
    std::lock_guard lock(mutex_);
    if (!IsValidAdIdentifier(applicationId)) {
      error = AdError{"Invalid advertising application id " + Quoted(applicationId) +
                      ": it must be 1 to 200 printable characters without spaces"};
    } else if (!applicationId_.empty() && applicationId_ != applicationId) {
      error = AdError{"The advertising SDK is already initialised with application id " +
                      Quoted(applicationId_) + "; ignoring " + Quoted(applicationId)};
    } else if (applicationId_.empty()) {
      applicationId_ = std::string(applicationId);
      Log::Info("Advertising SDK initialised for application " + Quoted(applicationId_));
    }
  }
  if (error) Log::Error(error->message);
  return error;
}

bool AdCore::initialized() const {
  std::lock_guard lock(mutex_);
  return !applicationId_.empty();
}

bool AdCore::DrawFill() {
  // Always one draw per load, so a seed replays the same outcomes whatever the fill rate.
  const double draw = std::uniform_real_distribution<double>(0, 1)(fillRandom_);
  // With a rate of 0.25, a draw of 0.10 fills and one of 0.60 does not. Rates of 0 or less and 1
  // or more are settled without looking at the draw.
  if (settings_.fillRate >= 1) return true;
  if (settings_.fillRate <= 0) return false;
  return draw < settings_.fillRate;
}

std::optional<std::string> AdCore::LoadRefusal(std::string_view adUnitId) const {
  if (applicationId_.empty())
    return "The advertising SDK is not initialised: call Initialize with the application id first";
  if (!IsValidAdIdentifier(adUnitId))
    return "Invalid ad unit id " + Quoted(adUnitId) + ": it must be 1 to 200 printable characters without spaces";
  return std::nullopt;
}

// ---- rewarded adverts ----

void AdCore::Load(const std::shared_ptr<RewardedAd>& ad) {
  using State = RewardedAd::State;
  std::lock_guard lock(mutex_);
  if (shutDown_ || ad->state_ == State::Destroyed) return;
  // Failed and Shown are not in this list, so the same advert can be loaded again after a failure
  // or once its card has closed.
  if (ad->state_ == State::Loading || ad->state_ == State::Loaded || ad->state_ == State::Showing) {
    Log::Warning("Rewarded advert " + Quoted(ad->adUnitId_) + " is already loading, loaded or showing; "
                 "the new load is ignored");
    return;
  }
  if (auto refusal = LoadRefusal(ad->adUnitId_)) {
    // A refused load takes no ticket and no draw, so it does not shift the seeded outcomes of
    // later loads. The listener hears of it through the worker, as with any other event.
    ad->state_ = State::Failed;
    Raise(ad, [error = AdError{*refusal}](RewardedAd& a) { a.OnAdFailedToLoad.Raise(error); });
    return;
  }
  ad->state_ = State::Loading;
  // Numbers this load. The delayed job compares it with the advert's current ticket, so a job left
  // over from an earlier load cannot settle a later one.
  const std::uint64_t ticket = ad->loadTicket_ = ++tickets_;
  // Drawn here and not in the job, so the outcomes follow the order of the Load calls and not the
  // order in which jobs come due.
  const bool filled = DrawFill();
  // Weakly held: an advert dropped while it loads is simply gone.
  worker_.Post(settings_.loadLatencySeconds, [this, weak = std::weak_ptr(ad), ticket, filled] {
    const std::shared_ptr<RewardedAd> held = weak.lock();
    if (!held) return;
    {
      std::lock_guard lock(mutex_);
      // Forget may have marked the advert Destroyed while the job waited; then neither event is
      // raised.
      if (held->loadTicket_ != ticket || held->state_ != State::Loading) return;
      held->state_ = filled ? State::Loaded : State::Failed;
    }
    const AdError noFill{"No fill: the advert server has no advert for unit " + Quoted(held->adUnitId_)};
    // The core's lock is already released: Dispatch takes the advert's dispatch lock, which comes
    // before the core's in the lock order. The new state is set by now, so an OnAdLoaded listener
    // can call Show straight away.
    held->Dispatch([&] {
      if (filled)
        held->OnAdLoaded.Raise();
      else
        held->OnAdFailedToLoad.Raise(noFill);
    });
  });
}

bool AdCore::IsLoaded(const RewardedAd& ad) const {
  std::lock_guard lock(mutex_);
  return !shutDown_ && ad.state_ == RewardedAd::State::Loaded;
}

bool AdCore::Show(const std::shared_ptr<RewardedAd>& ad) {
  std::lock_guard lock(mutex_);
  if (shutDown_) return false;
  if (ad->state_ != RewardedAd::State::Loaded) {
    Log::Warning("Rewarded advert " + Quoted(ad->adUnitId_) + " is not loaded; nothing to show");
    return false;
  }
  // The refused advert stays Loaded, so it can be shown without a new load once the present card
  // closes.
  if (card_) {
    Log::Warning("Another full-screen advert is up; rewarded advert " + Quoted(ad->adUnitId_) + " waits");
    return false;
  }
  ad->state_ = RewardedAd::State::Showing;
  card_ = Card{ad, settings_.videoSeconds, false};
  Raise(ad, [](RewardedAd& a) { a.OnAdOpening.Raise(); });
  Raise(ad, [](RewardedAd& a) { a.OnAdStarted.Raise(); });
  return true;
}

void AdCore::Forget(RewardedAd& ad) {
  // Declared outside the locked block, so that if the card held the last reference, the advert is
  // destroyed after the lock is released.
  std::shared_ptr<RewardedAd> release;
  {
    std::lock_guard lock(mutex_);
    ad.state_ = RewardedAd::State::Destroyed;
    // A destroyed advert takes its card down with it. Unlike CloseCard, this raises no OnAdClosed.
    if (card_ && card_->ad.get() == &ad) {
      release = std::move(card_->ad);
      card_.reset();
    }
  }
}

// ---- the card ----

void AdCore::EarnReward() {
  // Zeroed because SkipToEnd can come here with time still left; the card then reads 0 seconds and
  // full progress.
  card_->secondsLeft = 0;
  // Holds the reward to one per card: Tick and SkipToEnd both test it before calling here.
  card_->rewardEarned = true;
  Raise(card_->ad, [reward = Reward{settings_.rewardType, settings_.rewardAmount}](RewardedAd& a) {
    a.OnUserEarnedReward.Raise(reward);
  });
}

std::shared_ptr<RewardedAd> AdCore::CloseCard() {
  // Moved out before the card is reset and handed back to the caller, since this may be the last
  // reference and must not be dropped under the lock. The reward flag is not looked at: closing
  // early raises OnAdClosed with no reward before it.
  std::shared_ptr<RewardedAd> ad = std::move(card_->ad);
  card_.reset();
  ad->state_ = RewardedAd::State::Shown;
  Raise(ad, [](RewardedAd& a) { a.OnAdClosed.Raise(); });
  return ad;
}

void AdCore::Tick(double realSeconds) {
  // A NaN, infinite or negative frame time counts as 0: the countdown stands still and the worker
  // is still called.
  if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
  {
    std::lock_guard lock(mutex_);
    if (card_ && !card_->rewardEarned && realSeconds > 0) {
      card_->secondsLeft -= realSeconds;
      // With 0.5 s left, a frame of 0.7 s gives -0.2 and earns the reward, which sets the time
      // back to 0. The card stays up until it is closed.
      if (card_->secondsLeft <= 0) EarnReward();
    }
  }
  // Unlocked: the jobs that run now take the lock themselves.
  worker_.Advance(realSeconds);
}

bool AdCore::SkipToEnd() {
  std::lock_guard lock(mutex_);
  if (!card_) return false;
  // Skipping again raises no second reward, yet still returns true because the card is up.
  if (!card_->rewardEarned) EarnReward();
  return true;
}

bool AdCore::PressClose() {
  std::shared_ptr<RewardedAd> release;  // declared before the lock, so released after it
  std::lock_guard lock(mutex_);
  if (!card_) return false;
  release = CloseCard();
  return true;
}

bool AdCore::OnCloseControl(float x, float y) const {
  // Laid out afresh from the current time and screen size, by the same code that VideoCard draws
  // from, so the pressed area matches the button in the picture.
  const VideoCardState state{card_->ad->adUnitId_, settings_.videoSeconds, card_->secondsLeft, card_->rewardEarned};
  return LayOutVideoCard(state, screenWidth_, screenHeight_).closeButton.Contains(x, y);
}

bool AdCore::HitClose(float x, float y) {
  std::shared_ptr<RewardedAd> release;
  std::lock_guard lock(mutex_);
  // The card is tested first because OnCloseControl reads it unchecked.
  if (!card_ || !OnCloseControl(x, y)) return false;
  release = CloseCard();
  return true;
}

bool AdCore::videoCardShown() const {
  std::lock_guard lock(mutex_);
  return card_.has_value();
}

std::optional<VideoCardModel> AdCore::VideoCard() const {
  VideoCardModel card;
  if (!VideoCard(card)) return std::nullopt;
  return card;
}

bool AdCore::VideoCard(VideoCardModel& into) const {
  std::lock_guard lock(mutex_);
  // `into` is left as it was when no card is up, so the caller has to look at the result before
  // drawing it.
  if (!card_) return false;
  const VideoCardState state{card_->ad->adUnitId_, settings_.videoSeconds, card_->secondsLeft, card_->rewardEarned};
  LayOutVideoCard(state, screenWidth_, screenHeight_, into);
  return true;
}

bool AdCore::videoCardRewardEarned() const {
  std::lock_guard lock(mutex_);
  return card_ && card_->rewardEarned;
}

void AdCore::SetScreenSize(int width, int height) {
  // A bad size leaves the last good one in force, or 1080 x 1920 if none was ever set.
  if (width <= 0 || height <= 0) {
    Log::Warning("Advertising SDK: ignoring screen size " + std::to_string(width) + " x " + std::to_string(height));
    return;
  }
  std::lock_guard lock(mutex_);
  screenWidth_ = width;
  screenHeight_ = height;
}

bool AdCore::PointerPressed(float x, float y) {
  // The banners alive at the press, in a list whose room is kept from press to press (a tap takes no
  // heap); they are let go outside the lock.
  thread_local std::vector<std::shared_ptr<BannerView>> kept;
  std::vector<std::shared_ptr<BannerView>> live;
  live.swap(kept);
  // Runs on every return, after the locked block below has ended: the references are dropped
  // first, then the emptied list's room goes back to `kept`.
  struct GiveBack {
    std::vector<std::shared_ptr<BannerView>>& live;
    ~GiveBack() {
      live.clear();
      live.swap(kept);
    }
  } giveBack{live};
  {
    std::shared_ptr<RewardedAd> release;
    std::lock_guard lock(mutex_);
    if (card_) {
      if (OnCloseControl(x, y)) release = CloseCard();
      return true;  // the card is over everything
    }
    LiveBanners(live);
    for (auto it = live.rbegin(); it != live.rend(); ++it) {  // the newest banner is on top
      BannerView& banner = **it;
      if (!BannerRect(banner.size_, banner.position_, screenWidth_, screenHeight_).Contains(x, y)) continue;
      // One tap reports the whole visit, opening, leaving and closing, without waiting for
      // anything in between.
      Raise(*it, [](BannerView& b) { b.OnAdOpening.Raise(); });
      Raise(*it, [](BannerView& b) { b.OnAdLeavingApplication.Raise(); });
      Raise(*it, [](BannerView& b) { b.OnAdClosed.Raise(); });
      return true;
    }
  }
  return false;  // `live` goes outside the lock
}

// ---- banners ----

void AdCore::Track(const std::shared_ptr<BannerView>& banner) {
  std::lock_guard lock(mutex_);
  // Tracking does not keep a banner alive. The order of this list is also the stacking order that
  // PointerPressed walks backwards.
  if (!shutDown_) banners_.push_back(banner);
}

void AdCore::LiveBanners(std::vector<std::shared_ptr<BannerView>>& live) const {
  // Appends without clearing, so callers pass in an empty list.
  for (const auto& weak : banners_)
    if (auto banner = weak.lock(); banner && banner->hasAdvert_ && !banner->hidden_ && !banner->gone_)
      live.push_back(std::move(banner));
}

void AdCore::Load(const std::shared_ptr<BannerView>& banner) {
  std::lock_guard lock(mutex_);
  if (shutDown_ || banner->gone_) return;
  // Unlike a rewarded advert, a banner that already has its advert may load again.
  if (banner->loading_) {
    Log::Warning("Banner " + Quoted(banner->adUnitId_) + " is already loading; the new load is ignored");
    return;
  }
  std::optional<std::string> refusal = LoadRefusal(banner->adUnitId_);
  if (!refusal && (banner->size_.width <= 0 || banner->size_.height <= 0))
    refusal = "Invalid banner size " + std::to_string(banner->size_.width) + " x " +
              std::to_string(banner->size_.height) + ": both must be 1 dp or more";
  if (refusal) {
    Raise(banner, [error = AdError{*refusal}](BannerView& b) { b.OnAdFailedToLoad.Raise(error); });
    return;
  }
  banner->loading_ = true;
  const std::uint64_t ticket = banner->loadTicket_ = ++tickets_;
  const bool filled = DrawFill();
  worker_.Post(settings_.loadLatencySeconds, [this, weak = std::weak_ptr(banner), ticket, filled] {
    const std::shared_ptr<BannerView> held = weak.lock();
    if (!held) return;
    {
      std::lock_guard lock(mutex_);
      if (held->loadTicket_ != ticket || !held->loading_ || held->gone_) return;
      held->loading_ = false;
      // A load without fill leaves the flag alone, so a banner that was filled before stays on the
      // screen when its reload fails.
      if (filled) held->hasAdvert_ = true;
    }
    const AdError noFill{"No fill: the advert server has no advert for unit " + Quoted(held->adUnitId_)};
    held->Dispatch([&] {
      if (filled)
        held->OnAdLoaded.Raise();
      else
        held->OnAdFailedToLoad.Raise(noFill);
    });
  });
}

void AdCore::SetHidden(BannerView& banner, bool hidden) {
  std::lock_guard lock(mutex_);
  // Hiding does not stop a load: the advert still arrives and appears once the banner is unhidden.
  banner.hidden_ = hidden;
}

bool AdCore::IsVisible(const BannerView& banner) const {
  std::lock_guard lock(mutex_);
  return !shutDown_ && banner.hasAdvert_ && !banner.hidden_ && !banner.gone_;
}

void AdCore::Forget(BannerView& banner) {
  std::lock_guard lock(mutex_);
  banner.gone_ = true;
  banner.loading_ = false;
  // Expired entries are swept out along with this banner. That also covers a banner already past
  // its last reference, whose own lock() gives null.
  std::erase_if(banners_, [&](const std::weak_ptr<BannerView>& weak) {
    const auto held = weak.lock();
    return !held || held.get() == &banner;
  });
}

std::vector<BannerModel> AdCore::Banners() const {
  std::vector<std::shared_ptr<BannerView>> live;
  std::vector<BannerModel> models;
  Banners(models, live);
  return models;
}

void AdCore::Banners(std::vector<BannerModel>& models, std::vector<std::shared_ptr<BannerView>>& live) const {
  live.clear();
  {
    std::lock_guard lock(mutex_);
    LiveBanners(live);
    // Models that remain keep their buffers for LayOutBanner to refill; surplus ones are dropped,
    // so three models for two banners become two.
    models.resize(live.size());
    for (size_t i = 0; i < live.size(); ++i)
      LayOutBanner(live[i]->adUnitId_, live[i]->size_, live[i]->position_, screenWidth_, screenHeight_, models[i]);
  }
  live.clear();  // outside the lock
}

}  // namespace platform::ads
