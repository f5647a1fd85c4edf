#pragma once
// The moving picture inside the video card's frame: the stand-in's advert for a space game, drawn from
// plain quads (an animated sky gradient, drifting stars, a ringed planet, a comet, scrolling hills), and
// its end frame once the reward is earned (dimmed, with a gold check mark).
//
// Also the few shapes the card's controls are drawn with. Layer coordinates: pixels, y up.

#include <glm/glm.hpp>

#include "engine/render/layer_2d.h"

namespace ads {

// `seconds`: how long the video has been playing (real time). Drawn clipped to `frame`.
void DrawVideoScene(engine::render::Layer2D& layer, const engine::render::Rect& frame, double seconds,
                    bool ended);

// A straight stroke of this thickness from a to b, square ends.
void DrawStroke(engine::render::Layer2D& layer, glm::vec2 a, glm::vec2 b, float thickness, const glm::vec4& colour);
// A filled circle made of `segments` triangles.
void DrawDisc(engine::render::Layer2D& layer, glm::vec2 centre, float radius, const glm::vec4& colour,
              int segments = 48);
// An X (two crossing strokes) filling `fraction` of the square `box`.
void DrawCross(engine::render::Layer2D& layer, const engine::render::Rect& box, float fraction, const glm::vec4& colour);
// A check mark inside the square `box`.
void DrawCheck(engine::render::Layer2D& layer, const engine::render::Rect& box, const glm::vec4& colour);

}  // namespace ads
