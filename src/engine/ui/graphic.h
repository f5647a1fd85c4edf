#pragma once
// Graphic: a UI element that draws (Image, Text). It sits on an object with a RectTransform and draws
// into that rectangle in the canvas' draw order; with raycastTarget it also catches the pointer there.
//
// The colour is the graphic's own; controls (buttons, sliders) lay a state look over it (a tint and a
// grey-out) without touching `color`, so game code may set colours and alpha freely.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_map.h"

namespace engine::ui {

class RectTransform;
class UiSystem;

struct GraphicDraw {
  Rect world;   // the element's rectangle on screen, pixels
  Rect local;   // the same in its parent's local canvas units
  UiMap map;    // the element's local canvas units to screen pixels
  UiSystem* ui = nullptr;
  DrawList* out = nullptr;
};

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;  // catches the pointer over its rectangle (even where transparent)

  [[nodiscard]] float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  // The state look that a control lays over this graphic (multiplied tint, 0..1 grey-out).
  void SetStateLook(const glm::vec4& tint, float greyOut) {
    stateTint_ = tint;
    greyOut_ = greyOut;
  }
  [[nodiscard]] const glm::vec4& stateTint() const { return stateTint_; }
  [[nodiscard]] float greyOut() const { return greyOut_; }

  // The colour drawn for `base`: grey-out, then tint, clamped.
  [[nodiscard]] glm::vec4 DrawColor(const glm::vec4& base) const;
  [[nodiscard]] glm::vec4 DrawColor() const { return DrawColor(color); }

  [[nodiscard]] RectTransform& rectTransform() const;

  // Appends this frame's quads. Called by the UI pass for shown, enabled graphics only.
  virtual void Populate(const GraphicDraw& draw) = 0;
  // Called instead of Populate in a frame that no one sees (draw.out is null): keeps up what the graphic
  // remembers of its last draw, and draws nothing. Most graphics remember nothing: the UI pass calls it
  // only for those made with keepsLastDraw (a graphic that overrides it says so to its base).
  virtual void Track(const GraphicDraw& draw) { (void)draw; }
  [[nodiscard]] bool keepsLastDraw() const { return keepsLastDraw_; }

 protected:
  Graphic() = default;
  explicit Graphic(bool keepsLastDraw) : keepsLastDraw_(keepsLastDraw) {}

 private:
  bool keepsLastDraw_ = false;
  glm::vec4 stateTint_{1.0f};
  float greyOut_ = 0.0f;
};

// A rectangle that clips everything under it (not itself) to its own rectangle: scroll views' viewport.
class RectMask : public Component {};

}  // namespace engine::ui
