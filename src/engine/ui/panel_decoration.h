#pragma once
// PanelDecoration: a sliced sprite drawn around its element's rectangle, grown by `outset` and moved
// by `offset` (canvas units): a panel's soft shadow (added before the panel's Image, so it draws
// below it) or its thin edge (added after). It never catches the pointer.

#include <memory>

#include <glm/glm.hpp>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

class PanelDecoration : public Graphic {
 public:
  PanelDecoration() { raycastTarget = false; }
  std::shared_ptr<const Sprite> sprite;
  float outset = 0.0f;
  glm::vec2 offset{0.0f};

  void Populate(const GraphicDraw& draw) override;
};

}  // namespace engine::ui
