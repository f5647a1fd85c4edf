/*
 * Forwards a banner's calls to the shared core, which holds the logic for loading and visibility.
 * The banner has only a weak pointer to it, so each call first locks that pointer; once the core
 * is gone, loading logs a warning and the rest do nothing or report false.
 */
#include "platform/ads/banner_view.h"

#include "engine/core/log.h"
#include "platform/ads/ad_core.h"

namespace platform::ads {

BannerView::BannerView(Pass, std::weak_ptr<AdCore> core, std::string adUnitId, AdSize size,
                       AdPosition position)
    : core_(std::move(core)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest&) {
  if (auto core = core_.lock())
    core->Load(shared_from_this());
  else
    engine::Log::Warning("The advertising SDK has shut down; a banner cannot load");
}

void BannerView::Show() {
  if (auto core = core_.lock()) core->SetHidden(*this, false);
}

void BannerView::Hide() {
  if (auto core = core_.lock()) core->SetHidden(*this, true);
}

bool BannerView::IsVisible() const {
  const auto core = core_.lock();
  return core && core->IsVisible(*this);
}

void BannerView::Destroy() {
  {
    std::lock_guard lock(dispatch_);  // waits for a listener of this banner that is running
    // Dispatch tests this flag under the same lock, so no event starts after this block. The mutex
    // is recursive, so a listener may destroy its own banner.
    destroyed_ = true;
    OnAdLoaded.Clear();
    OnAdFailedToLoad.Clear();
    OnAdOpening.Clear();
    OnAdClosed.Clear();
    OnAdLeavingApplication.Clear();
  }
  if (auto core = core_.lock()) core->Forget(*this);
}

}  // namespace platform::ads
