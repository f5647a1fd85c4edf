#pragma once
// Where the video card's and the banners' shapes go for a screen of a given size in pixels.

#include <string>
#include <string_view>

#include "platform/ads/ad_draw_model.h"
#include "platform/ads/ad_types.h"

namespace platform::ads {

struct VideoCardState {
  std::string_view adUnitId;  // the advert's, which outlives the card
  double lengthSeconds = 0;
  double secondsLeft = 0;
  bool rewardEarned = false;
};

// The card covers the whole screen: a dark backdrop, the video frame, the countdown at the top left,
// the close button at the top right (at least 44 px square, a comfortable thumb target), a progress
// bar and a caption that says what closing now means.
[[nodiscard]] VideoCardModel LayOutVideoCard(const VideoCardState& state, int screenWidth,
                                             int screenHeight);
// The same into a card laid out before, keeping its lists' and texts' room: a card redrawn every
// frame takes nothing from the heap once its texts have been as long.
void LayOutVideoCard(const VideoCardState& state, int screenWidth, int screenHeight, VideoCardModel& into);

// Pixels per density-independent point for a phone screen this wide: phones are about 360 dp across,
// so the 1080-pixel reference canvas has 3 pixels per dp.
[[nodiscard]] float PixelsPerDp(int screenWidth);

// The banner's area: its size in dp scaled by PixelsPerDp (and never wider than the screen), at its
// position.
[[nodiscard]] ScreenRect BannerRect(AdSize size, AdPosition position, int screenWidth, int screenHeight);
[[nodiscard]] BannerModel LayOutBanner(const std::string& adUnitId, AdSize size, AdPosition position,
                                       int screenWidth, int screenHeight);
// The same into a banner laid out before, keeping its room.
void LayOutBanner(const std::string& adUnitId, AdSize size, AdPosition position, int screenWidth,
                  int screenHeight, BannerModel& into);

}  // namespace platform::ads
