/*
 * Turns the state of a video card or a banner into rectangles and lines of text in screen pixels;
 * the drawing is left to others. The card scales with the screen's shorter side, a banner with its
 * width. The functions that return a model call the ones that fill a given model, which overwrite
 * it in place so a caller can keep its buffers from frame to frame. Presses are tested against
 * these same rectangles, so a change of layout moves the touch areas too.
 */
#include "platform/ads/ad_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace platform::ads {

namespace {

constexpr Colour kBackdrop{0.02f, 0.02f, 0.04f, 1};
constexpr Colour kVideo{0.13f, 0.17f, 0.28f, 1};
constexpr Colour kLight{0.95f, 0.95f, 0.97f, 1};
constexpr Colour kDim{0.65f, 0.67f, 0.72f, 1};
constexpr Colour kButton{0.22f, 0.23f, 0.27f, 1};
constexpr Colour kTrack{0.25f, 0.26f, 0.30f, 1};
constexpr Colour kGold{0.98f, 0.76f, 0.18f, 1};
constexpr Colour kInk{0.10f, 0.10f, 0.12f, 1};

// Fills a list with `count` entries in order, over what it held before (assignment keeps a text's room).
template <class Entry>
class Refill {
 public:
  // The list becomes exactly `count` long, so the caller must add exactly that many entries: one
  // more would write past the end, one fewer would leave an old entry in the picture.
  Refill(std::vector<Entry>& list, size_t count) : list_(list) { list_.resize(count); }
  template <class T>
  void Text(T&& text, ScreenRect box, float pixelSize, Colour colour) {
    Entry& entry = list_[next_++];
    entry.text = std::forward<T>(text);
    entry.box = box;
    entry.pixelSize = pixelSize;
    entry.colour = colour;
  }
  void Rect(ScreenRect rect, Colour colour) { list_[next_++] = {rect, colour}; }

 private:
  std::vector<Entry>& list_;
  size_t next_ = 0;
};

}  // namespace

VideoCardModel LayOutVideoCard(const VideoCardState& state, int screenWidth, int screenHeight) {
  VideoCardModel card;
  LayOutVideoCard(state, screenWidth, screenHeight, card);
  return card;
}

void LayOutVideoCard(const VideoCardState& state, int screenWidth, int screenHeight, VideoCardModel& card) {
  // At least 1 pixel each way, so the sizes below stay positive.
  const float w = static_cast<float>(std::max(screenWidth, 1));
  const float h = static_cast<float>(std::max(screenHeight, 1));
  const float shortSide = std::min(w, h);
  // On 1080 x 1920 the short side is 1080: the button is 118.8 pixels, the margin 43.2 and the
  // text 48.6. The floor of 44 for the button takes over when the short side is under 400.
  const float button = std::max(44.0f, shortSide * 0.11f);
  const float margin = shortSide * 0.04f;
  const float textSize = std::max(14.0f, shortSide * 0.045f);

  // Rounded up, so 4.2 s left shows 5 and 0 appears only when the time has run out.
  card.secondsLeft = static_cast<int>(std::ceil(std::max(state.secondsLeft, 0.0)));
  card.rewardEarned = state.rewardEarned;
  // With 12 s left of 30 the progress is 1 - 0.4 = 0.6. A video without length counts as fully
  // played, which also avoids dividing by zero.
  card.progress = state.lengthSeconds > 0
                      ? static_cast<float>(std::clamp(1 - state.secondsLeft / state.lengthSeconds, 0.0, 1.0))
                      : 1.0f;

  const float frameWidth = w * 0.9f;
  // Upright, 1080 x 1920 gives a 16:9 frame of 972 x 546.75. On 1920 x 1080 the width is 1728 and
  // 16:9 would need 972, so the cap cuts the height to 648 and leaves room for the bar and
  // caption.
  const float frameHeight = std::min(frameWidth * 9 / 16, h * 0.6f);
  const ScreenRect frame{(w - frameWidth) / 2, (h - frameHeight) / 2, frameWidth, frameHeight};
  const ScreenRect countdown{margin, margin, button, button};
  card.closeButton = ScreenRect{w - margin - button, margin, button, button};
  const float barHeight = std::max(4.0f, shortSide * 0.012f);
  const ScreenRect bar{frame.x, frame.y + frame.height + margin, frame.width, barHeight};
  const ScreenRect captionBox{0, bar.y + barHeight + margin, w, textSize * 1.6f};

  Refill<FilledRect> rects(card.draw.rects, 6);
  rects.Rect({0, 0, w, h}, kBackdrop);
  rects.Rect(frame, kVideo);
  rects.Rect(countdown, kButton);
  rects.Rect(card.closeButton, kButton);
  rects.Rect(bar, kTrack);
  // Has to follow the track, which it covers from the left: at progress 0.6 a bar of 972 pixels
  // gets 583.2 of gold.
  rects.Rect({bar.x, bar.y, bar.width * card.progress, bar.height}, kGold);

  char seconds[16];
  std::snprintf(seconds, sizeof seconds, "%d", card.secondsLeft);
  char caption[64];
  // Left unwritten once the reward is earned. The caption's text below is chosen by the same flag,
  // so the two conditions must change together or an unset buffer would be read.
  if (!state.rewardEarned) std::snprintf(caption, sizeof caption, "Reward in %d s; closing now earns nothing", card.secondsLeft);
  Refill<TextLabel> texts(card.draw.texts, 5);
  texts.Text("Advertisement", {frame.x, frame.y + frame.height / 2 - textSize, frame.width, textSize * 1.2f},
             textSize * 1.2f, kLight);
  texts.Text(state.adUnitId, {frame.x, frame.y + frame.height / 2 + textSize * 0.4f, frame.width, textSize},
             textSize * 0.7f, kDim);
  texts.Text(seconds, countdown, button * 0.5f, kLight);
  texts.Text("X", card.closeButton, button * 0.5f, kLight);
  texts.Text(state.rewardEarned ? "Reward earned: close to continue" : caption, captionBox, textSize,
             state.rewardEarned ? kGold : kLight);
}

// The screen counts as 360 dp wide whatever its pixels: 1080 gives 3 pixels per dp, so a 320 x 50
// banner becomes 960 x 150.
float PixelsPerDp(int screenWidth) { return static_cast<float>(std::max(screenWidth, 1)) / 360.0f; }

ScreenRect BannerRect(AdSize size, AdPosition position, int screenWidth, int screenHeight) {
  const float w = static_cast<float>(std::max(screenWidth, 1));
  const float h = static_cast<float>(std::max(screenHeight, 1));
  const float scale = PixelsPerDp(screenWidth);
  // Width and height are cut to the screen separately, not scaled together. This keeps the
  // centred, right and bottom offsets from going negative for an oversized banner.
  const float bw = std::min(static_cast<float>(size.width) * scale, w);
  const float bh = std::min(static_cast<float>(size.height) * scale, h);
  const float left = 0, centre = (w - bw) / 2, right = w - bw;
  const float top = 0, middle = (h - bh) / 2, bottom = h - bh;
  switch (position) {
    case AdPosition::Top: return {centre, top, bw, bh};
    case AdPosition::Bottom: return {centre, bottom, bw, bh};
    case AdPosition::TopLeft: return {left, top, bw, bh};
    case AdPosition::TopRight: return {right, top, bw, bh};
    case AdPosition::BottomLeft: return {left, bottom, bw, bh};
    case AdPosition::BottomRight: return {right, bottom, bw, bh};
    case AdPosition::Center: return {centre, middle, bw, bh};
  }
  // Reached only by a value outside the cases above; it is placed as Top.
  return {centre, top, bw, bh};
}

BannerModel LayOutBanner(const std::string& adUnitId, AdSize size, AdPosition position, int screenWidth,
                         int screenHeight) {
  BannerModel banner;
  LayOutBanner(adUnitId, size, position, screenWidth, screenHeight, banner);
  return banner;
}

void LayOutBanner(const std::string& adUnitId, AdSize size, AdPosition position, int screenWidth,
                  int screenHeight, BannerModel& banner) {
  banner.adUnitId = adUnitId;
  banner.rect = BannerRect(size, position, screenWidth, screenHeight);
  const ScreenRect& r = banner.rect;
  // A banner 150 pixels high gets a badge 33 high and 52.8 wide, and text of 30. The floors of 12
  // keep both from shrinking further on very low banners.
  const float badge = std::max(12.0f, r.height * 0.22f);
  const float textSize = std::max(12.0f, r.height * 0.2f);
  Refill<FilledRect> rects(banner.draw.rects, 2);
  rects.Rect(r, kLight);
  rects.Rect({r.x, r.y, badge * 1.6f, badge}, kGold);
  Refill<TextLabel> texts(banner.draw.texts, 3);
  texts.Text("Ad", {r.x, r.y, badge * 1.6f, badge}, badge * 0.8f, kInk);
  texts.Text("Test advert", {r.x, r.y + r.height * 0.25f, r.width, textSize * 1.2f}, textSize, kInk);
  texts.Text(adUnitId, {r.x, r.y + r.height * 0.6f, r.width, textSize}, textSize * 0.6f, kButton);
}

}  // namespace platform::ads
