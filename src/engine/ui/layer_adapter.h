#pragma once
// Hands a frame's UI draw list to the renderer's 2D layer, quad for quad, clip for clip.

#include "engine/render/layer_2d.h"
#include "engine/ui/draw_list.h"

namespace engine::ui {

void AppendToLayer(const DrawList& list, render::Layer2D& layer);

}  // namespace engine::ui
