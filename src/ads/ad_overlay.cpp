/*
 * Turns the SDK's banner and video card models into draw calls on the 2D layer, flipping y on the
 * way. Call order does the stacking: the card's rects come first, with the picture and the close
 * cross straight after their own rects, then the shaded band, the sponsor strip and the labels.
 * The models do not say which part is which, so the parts are found by their geometry: the frame
 * by area, the close control by an equal rect, the countdown by its text and square box.
 */
#include "ads/ad_overlay.h"

#include <algorithm>
#include <string>

#include "ads/video_scene.h"

namespace ads {

using engine::render::Layer2D;
using engine::render::Rect;
using platform::ads::ScreenRect;

namespace {

glm::vec4 ToVec(const platform::ads::Colour& c) { return {c.r, c.g, c.b, c.a}; }

// Exact float equality is enough for finding a box that was copied from the same layout; two boxes
// computed separately could differ in the last bit and not match.
bool SameRect(const ScreenRect& a, const ScreenRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Shared edges count as inside, so a title flush with the frame's border still gets the band.
bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// The video's frame: the largest rect of the card other than the backdrop that covers everything.
const ScreenRect* FindVideoFrame(const platform::ads::VideoCardModel& card) {
  // The first rect is taken as the backdrop and is known by its address, not its size. The result
  // points into the card's own list, so it holds only while that list is unchanged; it is null
  // when the list has fewer than two rects.
  const ScreenRect* backdrop = card.draw.rects.empty() ? nullptr : &card.draw.rects.front().rect;
  const ScreenRect* frame = nullptr;
  for (const auto& filled : card.draw.rects) {
    if (&filled.rect == backdrop) continue;
    if (frame == nullptr || filled.rect.width * filled.rect.height > frame->width * frame->height) frame = &filled.rect;
  }
  return frame;
}

// The advertised game's card under the video, as video adverts have: its icon, name and rating.
void DrawSponsorStrip(Layer2D& layer, const platform::ads::VideoCardModel& card, const ScreenRect& frame,
                      float screenHeight, OverlayText& text) {
  // Starts at the frame's bottom and moves down past any label below it, so the strip does not
  // cover the titles.
  float lowest = frame.y + frame.height;
  for (const auto& label : card.draw.texts) lowest = std::max(lowest, label.box.y + label.box.height);
  // Treats the frame as 0.9 of the card's width and takes 0.04 of the full width: a 360 px frame
  // gives 400, then 16 px.
  const float unit = frame.width / 0.9f * 0.04f;  // the card's margin
  const ScreenRect strip{frame.x, lowest + unit * 2, frame.width, std::max(56.0f, frame.height * 0.36f)};
  if (strip.y + strip.height > screenHeight - unit) return;  // a short screen: the video comes first
  layer.DrawRect(ToLayerRect(strip, screenHeight), {0.11f, 0.12f, 0.16f, 1});

  const float iconSize = strip.height * 0.7f;
  const float pad = (strip.height - iconSize) / 2;
  // From here the icon is in layer coordinates, y up, so the larger y fractions in the disc and
  // the stroke lie higher on the screen.
  const Rect icon = ToLayerRect({strip.x + pad, strip.y + pad, iconSize, iconSize}, screenHeight);
  layer.DrawRect(icon, {0.16f, 0.08f, 0.34f, 1});
  DrawDisc(layer, {icon.x + icon.width * 0.55f, icon.y + icon.height * 0.55f}, iconSize * 0.28f, {0.96f, 0.62f, 0.34f, 1});
  DrawStroke(layer, {icon.x + icon.width * 0.12f, icon.y + icon.height * 0.40f},
             {icon.x + icon.width * 0.95f, icon.y + icon.height * 0.72f}, std::max(2.0f, iconSize * 0.06f),
             {0.98f, 0.84f, 0.58f, 1});

  const float textLeft = strip.x + pad * 2 + iconSize;
  const float textWidth = strip.x + strip.width - textLeft - pad;
  const float size = strip.height * 0.2f;
  const platform::ads::Colour light{0.95f, 0.95f, 0.97f, 1}, dim{0.65f, 0.67f, 0.72f, 1}, gold{0.98f, 0.76f, 0.18f, 1};
  text.Draw(layer, "Ringed Skies", {textLeft, strip.y + strip.height * 0.12f, textWidth, size * 1.3f}, size * 1.1f, light,
            screenHeight);
  text.Draw(layer, "Sponsored \u00b7 Free to play", {textLeft, strip.y + strip.height * 0.44f, textWidth, size}, size * 0.75f,
            dim, screenHeight);
  text.Draw(layer, "\u2605\u2605\u2605\u2605\u2606  4.6", {textLeft, strip.y + strip.height * 0.68f, textWidth, size},
            size * 0.8f, gold, screenHeight);
}

}  // namespace

// A layer rect starts at its lower edge, hence the height is subtracted too: on an 800 px screen,
// y 10 with height 50 becomes 740.
Rect ToLayerRect(const ScreenRect& rect, float screenHeight) {
  return {rect.x, screenHeight - rect.y - rect.height, rect.width, rect.height};
}

void DrawBanner(Layer2D& layer, const platform::ads::BannerModel& banner, float screenHeight, OverlayText& text) {
  for (const auto& filled : banner.draw.rects) layer.DrawRect(ToLayerRect(filled.rect, screenHeight), ToVec(filled.colour));
  // A soft shadow under the banner, so it sits on the game rather than in it.
  const Rect area = ToLayerRect(banner.rect, screenHeight);
  // Three stacked strips fade downwards, with alphas 0.28, 0.20 and 0.12. A banner 100 px high
  // gets 5 px of shadow in all.
  const float shade = std::max(2.0f, area.height * 0.05f);
  for (int i = 0; i < 3; ++i)
    layer.DrawRect({area.x, area.y - shade * static_cast<float>(i + 1) / 3, area.width, shade / 3},
                   {0, 0, 0, 0.28f - 0.08f * static_cast<float>(i)});
  for (const auto& label : banner.draw.texts) text.Draw(layer, label, screenHeight);
}

void DrawVideoCard(Layer2D& layer, const platform::ads::VideoCardModel& card, float screenHeight, double playSeconds,
                   OverlayText& text) {
  const ScreenRect* frame = FindVideoFrame(card);
  const std::string countdown = std::to_string(card.secondsLeft);
  const glm::vec4 light{0.95f, 0.95f, 0.97f, 1};
  const glm::vec4 gold{0.98f, 0.76f, 0.18f, 1};

  for (const auto& filled : card.draw.rects) {
    const Rect r = ToLayerRect(filled.rect, screenHeight);
    layer.DrawRect(r, ToVec(filled.colour));
    // Drawn right after the frame's own rect, so rects later in the list still land on top of the
    // picture.
    if (&filled.rect == frame) DrawVideoScene(layer, r, playSeconds, card.rewardEarned);
    if (SameRect(filled.rect, card.closeButton)) DrawCross(layer, r, 0.46f, light);
  }

  // One shaded band behind the titles that lie on the picture.
  if (frame != nullptr) {
    bool any = false;
    ScreenRect band{};
    for (const auto& label : card.draw.texts) {
      // Labels outside the picture are left out, or the band would stretch beyond it to reach
      // them.
      if (!Inside(label.box, *frame)) continue;
      const float top = any ? std::min(band.y, label.box.y) : label.box.y;
      const float bottom = any ? std::max(band.y + band.height, label.box.y + label.box.height)
                               : label.box.y + label.box.height;
      band = {frame->x, top, frame->width, bottom - top};
      any = true;
    }
    if (any) {
      const float pad = band.height * 0.25f;
      // The band grows by a quarter of its height at each end and is cut at the frame's edges.
      // With a frame from 100 to 300 and titles from 120 to 160, the pad is 10 and the band runs
      // from 110 to 170.
      band.y = std::max(frame->y, band.y - pad);
      band.height = std::min(frame->y + frame->height, band.y + band.height + 2 * pad) - band.y;
      layer.DrawRect(ToLayerRect(band, screenHeight), {0.02f, 0.02f, 0.06f, 0.42f});
    }
  }

  if (frame != nullptr) DrawSponsorStrip(layer, card, *frame, screenHeight, text);

  for (const auto& label : card.draw.texts) {
    if (SameRect(label.box, card.closeButton)) continue;  // drawn as strokes above
    // Both tests are needed: a title that happens to read the same number in an oblong box stays
    // text.
    const bool countdownBox = label.text == countdown && label.box.width == label.box.height;
    if (countdownBox && card.rewardEarned) {
      const Rect r = ToLayerRect(label.box, screenHeight);
      DrawCheck(layer, {r.x + r.width * 0.22f, r.y + r.height * 0.22f, r.width * 0.56f, r.height * 0.56f}, gold);
      continue;
    }
    text.Draw(layer, label, screenHeight);
  }
}

}  // namespace ads
