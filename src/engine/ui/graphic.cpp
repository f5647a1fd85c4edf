/*
 * Computes a graphic's drawn colour and gets its RectTransform.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

glm::vec4 Graphic::DrawColor(const glm::vec4& base) const {
  glm::vec4 c = base;
  if (greyOut_ > 0.0f) {
    // At greyOut 0.5, pure red has luminance 0.299 and becomes about (0.65, 0.15, 0.15).
    const float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(lum), greyOut_), c.a);
  }
  return glm::clamp(c * stateTint_, glm::vec4(0.0f), glm::vec4(1.0f));
}

RectTransform& Graphic::rectTransform() const { return EnsureRectTransform(gameObject()); }

}  // namespace engine::ui
