/*
 * Maps screen pixels back to local units.
 */
#include "engine/ui/ui_map.h"

#include <algorithm>

namespace engine::ui {

glm::vec2 UiMap::Inverse(glm::vec2 screen) const {
  // The offset comes off first because Apply adds it last.
  const glm::vec2 d = screen - offset;
  return {scale.x != 0.0f ? d.x / scale.x : 0.0f, scale.y != 0.0f ? d.y / scale.y : 0.0f};
}

}  // namespace engine::ui
