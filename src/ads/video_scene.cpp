/*
 * Paints an animated scene as a function of the elapsed seconds alone: no state is kept between
 * frames, so the same time gives the same picture. DrawVideoScene wraps the time, sets the clip
 * and paints from back to front, each part covering the ones before it. Sizes and positions are
 * mostly fractions of the frame, so the scene scales with it. The parts are built from rectangles
 * and single quads, the latter through DrawStroke, DrawDisc and DrawCheck, which the layer's other
 * users can call too.
 */
#include "ads/video_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace ads {

using engine::render::Layer2D;
using engine::render::Quad2D;
using engine::render::Rect;

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A repeatable pseudo-random value in [0, 1) for star n, component k.
float Hash(std::uint32_t n, std::uint32_t k) {
  // Unsigned arithmetic wraps, so the overflow is well defined, and a star gets the same values in
  // each frame without a stored table.
  std::uint32_t h = n * 747796405u + k * 2891336453u + 12345u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  // 24 bits fit a float exactly, so the largest result is 16777215/16777216 and rounding can't
  // lift it to 1.
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * t; }

void DrawTriangle(Layer2D& layer, glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& colour) {
  Quad2D q;
  // The last corner is repeated, which folds the quad into a triangle.
  q.corners = {a, b, c, c};
  q.color = colour;
  layer.DrawQuad(q);
}

void DrawSky(Layer2D& layer, const Rect& f, float t) {
  // Two slowly breathing colour pairs: indigo night at the top, a warm dawn glow at the horizon.
  const float breathe = 0.5f + 0.5f * std::sin(t * 0.9f);
  const glm::vec4 top = Mix({0.05f, 0.04f, 0.20f, 1}, {0.10f, 0.05f, 0.28f, 1}, breathe);
  const glm::vec4 bottom = Mix({0.55f, 0.20f, 0.35f, 1}, {0.85f, 0.42f, 0.25f, 1}, breathe);
  constexpr int kBands = 64;
  for (int i = 0; i < kBands; ++i) {
    const float y0 = f.y + f.height * static_cast<float>(i) / kBands;
    const float y1 = f.y + f.height * static_cast<float>(i + 1) / kBands;
    // Band 0 gives 1 and band 63 gives 0. Squaring it below keeps the glow low: halfway up, 0.5
    // becomes 0.25, a quarter of the horizon colour.
    const float u = 1.0f - static_cast<float>(i) / (kBands - 1);  // 1 at the bottom band
    // The extra half pixel of height overlaps the next band, so rounding opens no gap between
    // them; the next band then paints over it.
    layer.DrawRect({f.x, y0, f.width, y1 - y0 + 0.5f}, Mix(top, bottom, u * u));
  }
}

void DrawStars(Layer2D& layer, const Rect& f, float t) {
  constexpr int kStars = 60;
  for (int i = 0; i < kStars; ++i) {
    const auto n = static_cast<std::uint32_t>(i);
    const float depth = 0.3f + 0.7f * Hash(n, 3);  // near stars are larger and faster
    const float x = std::fmod(Hash(n, 1) * f.width - t * 30.0f * depth * (f.width / 480.0f) + f.width * 4, f.width);
    // The lowest star stands at 35 % of the height, just above the 34 % that the tallest ridge in
    // DrawHills can reach.
    const float y = f.height * (0.35f + 0.65f * Hash(n, 2));
    // Swings between 0.1 and 1, so a star dims but doesn't vanish; the hashed rate and phase keep
    // the stars from blinking together.
    const float twinkle = 0.55f + 0.45f * std::sin(t * (2.0f + 3.0f * Hash(n, 4)) + kTau * Hash(n, 5));
    const float size = std::max(1.5f, f.height * 0.008f * depth * 1.6f);
    layer.DrawRect({f.x + x, f.y + y, size, size}, {1.0f, 0.97f, 0.9f, twinkle * depth});
  }
}

void DrawPlanet(Layer2D& layer, const Rect& f, float t) {
  const float r = f.height * 0.26f;
  const glm::vec2 c{f.x + f.width * (0.70f - 0.04f * std::sin(t * 0.45f)), f.y + f.height * (0.62f + 0.03f * std::sin(t * 0.7f))};
  const float tilt = -0.35f;
  // The ring is an ellipse in its own tilted axes: ringPoint scales the cosine by the long radius
  // and the sine by the short one, then turns both by the tilt.
  const glm::vec2 axisX{std::cos(tilt), std::sin(tilt)};
  const glm::vec2 axisY{-std::sin(tilt), std::cos(tilt)};
  const float ringA = r * 1.75f, ringB = r * 0.42f, ringWidth = std::max(2.0f, r * 0.09f);
  const auto ringPoint = [&](float angle) {
    return c + axisX * (std::cos(angle) * ringA) + axisY * (std::sin(angle) * ringB);
  };
  const glm::vec4 ring{0.98f, 0.82f, 0.55f, 0.9f};
  constexpr int kRingSegments = 64;
  // The far half of the ring, the planet, then the near half over it.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      // Lit from the upper left: discs that shrink towards the light stay inside the outline.
      constexpr int kShades = 14;
      for (int k = 0; k < kShades; ++k) {
        const float u = static_cast<float>(k) / (kShades - 1);
        // The direction has length 1, so a disc reaches r * (0.3u + 1 - 0.55u) = r * (1 - 0.25u)
        // from the centre. The last one, at u = 1, reaches 0.75r, well inside the outline.
        const glm::vec2 towardsLight = glm::vec2(-0.6f, 0.8f) * (r * 0.3f * u);
        DrawDisc(layer, c + towardsLight, r * (1.0f - 0.55f * u),
                 Mix({0.62f, 0.26f, 0.20f, 1}, {1.0f, 0.78f, 0.50f, 1}, u));
      }
    }
    for (int i = 0; i < kRingSegments; ++i) {
      const float a0 = kTau * static_cast<float>(i) / kRingSegments + t * 0.15f;
      const float a1 = kTau * static_cast<float>(i + 1) / kRingSegments + t * 0.15f;
      const bool far = std::sin((a0 + a1) / 2) > 0;  // upper half of the ellipse is behind the planet
      // The middle of a segment decides its side, so each segment is drawn in exactly one of the
      // two passes, even where it crosses from the far half to the near one.
      if (far != (pass == 0)) continue;
      DrawStroke(layer, ringPoint(a0), ringPoint(a1), ringWidth, ring);
    }
  }
}

void DrawComet(Layer2D& layer, const Rect& f, float t) {
  const float period = 3.2f;
  const float phase = std::fmod(t, period) / period;  // 0 to 1 across the frame
  // The path starts a tenth of the width before the frame and ends a tenth past it, so the head's
  // jump back to the start happens out of view.
  const glm::vec2 from{f.x - f.width * 0.1f, f.y + f.height * 0.95f};
  const glm::vec2 to{f.x + f.width * 1.1f, f.y + f.height * 0.45f};
  const glm::vec2 head = from + (to - from) * phase;
  const glm::vec2 back = glm::normalize(from - to);
  const float size = f.height * 0.025f;
  constexpr int kTrail = 14;
  // Runs from the tail's end towards the head, so larger, brighter discs cover fainter ones. At i
  // = 14 the alpha is 0 and the radius 0.3 of the head's; at i = 1 they are about 0.46 and 0.95.
  for (int i = kTrail; i >= 1; --i) {
    const float k = static_cast<float>(i) / kTrail;
    DrawDisc(layer, head + back * (k * f.width * 0.22f), size * (1.0f - 0.7f * k), {0.75f, 0.90f, 1.0f, 0.5f * (1 - k)}, 16);
  }
  DrawDisc(layer, head, size, {1, 1, 1, 1}, 20);
}

void DrawHills(Layer2D& layer, const Rect& f, float t) {
  const auto ridge = [&](float x, float speed, float height, float seed) {
    const float u = x / f.width * 6.0f + t * speed + seed;
    // The three waves add up to at most 0.45 around 0.55, so a ridge stays between 0.1 and 1 times
    // its height and never drops below the frame's bottom.
    return f.y + f.height * height * (0.55f + 0.25f * std::sin(u) + 0.15f * std::sin(u * 2.3f + 1.7f) +
                                      0.05f * std::sin(u * 5.1f));
  };
  constexpr int kSteps = 48;
  const glm::vec4 colours[2] = {{0.20f, 0.10f, 0.22f, 1}, {0.07f, 0.05f, 0.10f, 1}};
  const float speeds[2] = {0.35f, 0.8f}, heights[2] = {0.34f, 0.22f}, seeds[2] = {0.0f, 3.0f};
  // The taller, slower ridge comes first and the lower, darker, faster one covers it, which gives
  // the depth. Neighbouring strips evaluate the ridge at the same x, so their tops meet.
  for (int layerIndex = 0; layerIndex < 2; ++layerIndex) {
    for (int i = 0; i < kSteps; ++i) {
      const float x0 = f.width * static_cast<float>(i) / kSteps;
      const float x1 = f.width * static_cast<float>(i + 1) / kSteps;
      Quad2D q;
      q.corners = {glm::vec2(f.x + x0, f.y), glm::vec2(f.x + x1, f.y),
                   glm::vec2(f.x + x1, ridge(x1, speeds[layerIndex], heights[layerIndex], seeds[layerIndex])),
                   glm::vec2(f.x + x0, ridge(x0, speeds[layerIndex], heights[layerIndex], seeds[layerIndex]))};
      q.color = colours[layerIndex];
      layer.DrawQuad(q);
    }
  }
}

void DrawEndFrame(Layer2D& layer, const Rect& f) {
  layer.DrawRect(f, {0.02f, 0.02f, 0.05f, 0.6f});
  const float r = f.height * 0.15f;
  const glm::vec2 c{f.x + f.width / 2, f.y + f.height * 0.76f};
  DrawDisc(layer, c, r * 1.12f, {0.98f, 0.76f, 0.18f, 0.3f});
  DrawDisc(layer, c, r, {0.98f, 0.76f, 0.18f, 1});
  // The box is centred on the disc with a half side of 0.62r, so its corners lie about 0.88r out
  // and the mark stays on the gold.
  DrawCheck(layer, {c.x - r * 0.62f, c.y - r * 0.62f, r * 1.24f, r * 1.24f}, {0.10f, 0.10f, 0.12f, 1});
}

}  // namespace

void DrawStroke(Layer2D& layer, glm::vec2 a, glm::vec2 b, float thickness, const glm::vec4& colour) {
  const glm::vec2 d = b - a;
  const float length = glm::length(d);
  // A zero length has no direction and would divide by zero below; written this way, the test also
  // turns away NaN.
  if (!(length > 0)) return;
  // Half the thickness is added beyond both ends as well as to the sides: from (0, 0) to (10, 0)
  // at thickness 4, the quad covers x from -2 to 12 and y from -2 to 2. Strokes that share an end
  // point therefore overlap there.
  const glm::vec2 along = d / length * (thickness / 2);
  const glm::vec2 across{-along.y, along.x};
  Quad2D q;
  q.corners = {a - along - across, b + along - across, b + along + across, a - along + across};
  q.color = colour;
  layer.DrawQuad(q);
}

void DrawDisc(Layer2D& layer, glm::vec2 centre, float radius, const glm::vec4& colour, int segments) {
  if (!(radius > 0) || segments < 3) return;
  for (int i = 0; i < segments; ++i) {
    const float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
    DrawTriangle(layer, centre, centre + radius * glm::vec2(std::cos(a0), std::sin(a0)),
                 centre + radius * glm::vec2(std::cos(a1), std::sin(a1)), colour);
  }
}

void DrawCross(Layer2D& layer, const Rect& box, float fraction, const glm::vec4& colour) {
  const glm::vec2 c{box.x + box.width / 2, box.y + box.height / 2};
  // Measured on the shorter side, so the X stays square in an oblong box: 100 by 60 with fraction
  // 0.5 gives 15, an X 30 pixels across before the stroke's thickness.
  const float half = std::min(box.width, box.height) * fraction / 2;
  const float thickness = std::max(2.0f, std::min(box.width, box.height) * 0.09f);
  DrawStroke(layer, c + glm::vec2(-half, -half), c + glm::vec2(half, half), thickness, colour);
  DrawStroke(layer, c + glm::vec2(-half, half), c + glm::vec2(half, -half), thickness, colour);
}

void DrawCheck(Layer2D& layer, const Rect& box, const glm::vec4& colour) {
  const float s = std::min(box.width, box.height);
  // Centres a square of the shorter side in the box; the three points below are fractions of it,
  // with y up, so b is the low corner of the mark.
  const glm::vec2 o{box.x + (box.width - s) / 2, box.y + (box.height - s) / 2};
  const float thickness = std::max(2.0f, s * 0.16f);
  const glm::vec2 a = o + s * glm::vec2(0.10f, 0.50f);
  const glm::vec2 b = o + s * glm::vec2(0.40f, 0.18f);
  const glm::vec2 c = o + s * glm::vec2(0.92f, 0.82f);
  DrawStroke(layer, a, b, thickness, colour);
  DrawStroke(layer, b, c, thickness, colour);
}

void DrawVideoScene(Layer2D& layer, const Rect& frame, double seconds, bool ended) {
  // Wrapped while still a double: a float near 3600 still resolves about 0.00024 s, whereas a long
  // running time would lose the small steps and make the motion jerk. The scene jumps once an
  // hour.
  const auto t = static_cast<float>(std::fmod(seconds, 3600.0));
  // Needed because parts reach past the frame on purpose, such as the comet's path and the top sky
  // band's overlap. The clip must be popped on the way out, or it would stay on the layer for
  // later drawing.
  layer.PushClip(frame);
  DrawSky(layer, frame, t);
  DrawStars(layer, frame, t);
  DrawPlanet(layer, frame, t);
  DrawComet(layer, frame, t);
  DrawHills(layer, frame, t);
  if (ended) DrawEndFrame(layer, frame);
  layer.PopClip();
}

}  // namespace ads
