#pragma once
// Canvas: the root of a screen of UI, drawn over the 3D scene.
//
// Layout is in canvas units of a reference resolution of 1080 x 1920 (portrait phone). The canvas
// scales to the window so that the whole reference area fits: one canvas unit is
// min(width / 1080, height / 1920) pixels. On a phone taller than 9:16 that matches the width (and the
// canvas gains height: top- and bottom-anchored groups move apart); on a wider window it matches the
// height (the canvas gains width). Nothing anchored inside the reference area ever leaves the screen.
//
// Canvases draw in order of sortingOrder (then of creation); a canvas' object is the root of its
// elements, which need a RectTransform each. Its own object fills the screen.
//
//   GameObject& root = ui::MakeCanvas(engine, "LobbyCanvas");
//
// The UI's world space is the screen: world points of UI elements are pixels (y up), so a UI camera's
// screen-to-world conversion is the identity in x and y (ScreenToWorldPoint).

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_map.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  int sortingOrder = 0;

  // Pixels per canvas unit for this screen size.
  [[nodiscard]] static float ScaleFor(glm::vec2 screenPixels, glm::vec2 reference) {
    if (reference.x <= 0 || reference.y <= 0) return 1.0f;
    return std::max(std::min(screenPixels.x / reference.x, screenPixels.y / reference.y), 1e-4f);
  }
  [[nodiscard]] float scaleFactor() const;
  // The canvas' rectangle in canvas units: from (0, 0) to the screen size over the scale factor.
  [[nodiscard]] Rect rect() const;
  [[nodiscard]] UiMap map() const;
  // The same for a screen of this size (a walk over every canvas asks for the screen once). Inline, so
  // that a walk asking for both works the scale out once.
  [[nodiscard]] Rect RectFor(glm::vec2 screenPixels) const {
    const glm::vec2 size = screenPixels / ScaleFor(screenPixels, referenceResolution);
    return {0, 0, size.x, size.y};
  }
  [[nodiscard]] UiMap MapFor(glm::vec2 screenPixels) const {
    return {glm::vec2(ScaleFor(screenPixels, referenceResolution)), glm::vec2(0.0f)};
  }
  [[nodiscard]] glm::vec2 ScreenToCanvasPoint(glm::vec2 pixels) const;
  [[nodiscard]] glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const { return screen; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  int order_ = 0;  // registration order, for equal sorting orders
};

}  // namespace engine::ui
