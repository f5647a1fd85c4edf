/*
 * Copies a draw list's quads to a 2D layer in order, turning clip indices into push and pop calls.
 */
#include "engine/ui/layer_adapter.h"

namespace engine::ui {

void AppendToLayer(const DrawList& list, render::Layer2D& layer) {
  int open = -1;  // the clip pushed on the layer, if any
  for (const UiQuad& q : list.quads()) {
    // One clip is open at most: indices 0, 0, 1, -1 give push, pop, push, pop.
    if (q.clip != open) {
      if (open >= 0) layer.PopClip();
      if (q.clip >= 0) layer.PushClip(list.clips()[static_cast<std::size_t>(q.clip)]);
      open = q.clip;
    }
    render::Quad2D quad;
    quad.corners = q.corners;
    quad.uvs = q.uvs;
    quad.color = q.color;
    quad.texture = q.texture;
    layer.DrawQuad(quad);
  }
  if (open >= 0) layer.PopClip();
}

}  // namespace engine::ui
