#pragma once
// UI tweens on the engine's tween system (scaled time, stepped once per frame after routines; a tween
// whose element is destroyed dies quietly). The start value is read when the tween starts, after its
// delay.
//
//   ui::tween::AnchorPosX(goButton, -13, 0.5f).SetDelay(1).SetEase(engine::Ease::OutBack);
//   ui::tween::Alpha(flashImage, 0, 1);

#include <glm/glm.hpp>

#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui::tween {

// The element's anchoredPosition to `to` (both axes, x only, y only).
TweenHandle AnchorPos(RectTransform& element, glm::vec2 to, float duration);
TweenHandle AnchorPosX(RectTransform& element, float to, float duration);
TweenHandle AnchorPosY(RectTransform& element, float to, float duration);
// The graphic's colour alpha to `to`; the colour is otherwise left as it is at each step.
TweenHandle Alpha(Graphic& graphic, float to, float duration);

}  // namespace engine::ui::tween
