/*
 * Scales outset and offset to the draw's map and passes the resulting rectangle to
 * DrawSlicedSprite, or draws nothing without a textured sprite.
 */
#include "engine/ui/panel_decoration.h"

#include "engine/ui/image.h"

namespace engine::ui {

void PanelDecoration::Populate(const GraphicDraw& draw) {
  if (!sprite || !sprite->texture) return;
  const glm::vec2 grow = glm::vec2(outset) * draw.map.scale;
  const glm::vec2 shift = offset * draw.map.scale;
  GraphicDraw d = draw;
  // Outset 10 at scale 2 moves x by -20 and adds 40 to the width.
  d.world = {draw.world.x - grow.x + shift.x, draw.world.y - grow.y + shift.y, draw.world.width + 2 * grow.x,
             draw.world.height + 2 * grow.y};
  DrawSlicedSprite(*draw.out, *sprite, d.world, draw.map.scale, DrawColor());
}

}  // namespace engine::ui
