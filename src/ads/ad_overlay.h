#pragma once
// Draws what the advertising SDK puts on the screen (its banners and the rewarded video's card, as
// plain shapes from ad_draw_model.h) into the renderer's 2D layer.
//
// The card keeps the SDK's layout and adds what makes it read as a video advert: the moving picture in
// its frame (video_scene.h), a crisp X on the close control, a check in the countdown box and an end
// frame once the reward is earned, a shaded band that keeps the titles legible over the picture, and
// under it all the advertised game's card (icon, name, rating), where the screen has room for it.

#include "ads/overlay_text.h"
#include "engine/render/layer_2d.h"
#include "platform/ads/ad_draw_model.h"

namespace ads {

// Screen pixels (origin top-left, y down) to the layer's (origin bottom-left, y up).
[[nodiscard]] engine::render::Rect ToLayerRect(const platform::ads::ScreenRect& rect, float screenHeight);

void DrawBanner(engine::render::Layer2D& layer, const platform::ads::BannerModel& banner, float screenHeight,
                OverlayText& text);

// `playSeconds`: how long the card has been up, for the picture's motion.
void DrawVideoCard(engine::render::Layer2D& layer, const platform::ads::VideoCardModel& card, float screenHeight,
                   double playSeconds, OverlayText& text);

}  // namespace ads
