/*
 * Paints icons and frames in software and hands them out as cached sprites. A picture's shape name
 * selects a painter function, which lays signed-distance shapes over one another, back to front,
 * on a Painter's canvas; the result is converted to an RGBA image. PictureSprite looks in its
 * cache first, then takes pixels painted ahead if they are ready, and otherwise paints on the
 * spot. PaintPicturesAhead is therefore an optional head start that changes when the work is done,
 * not what is drawn.
 */
#include "items/item_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/made_ahead.h"
#include "engine/render/texture.h"
#include "items/item_catalogue.h"

namespace items {

namespace {

using glm::vec2;
using glm::vec3;

// Shapes are signed distances in picture units: the picture spans -1 .. 1 both ways, y up; negative
// inside. A unit is half the picture's side.
using Shape = std::function<float(vec2)>;

// The picture is 2 units wide, so half its side in pixels makes one unit; this also turns a
// distance into pixels for the soft edge.
constexpr float kPixelsPerUnit = kPictureSize / 2.0f;

vec3 Colour(const Rgb& c) { return vec3(c.r, c.g, c.b) / 255.0f; }

// A float canvas that starts fully transparent. Row 0 is the top, and colour is stored beside
// alpha without being multiplied by it. Order of Fill calls is depth: later shapes cover earlier
// ones.
class Painter {
 public:
  Painter() : rgb_(kPictureSize * kPictureSize, vec3(0.0f)), alpha_(kPictureSize * kPictureSize, 0.0f) {}

  // Lays the colour over everything inside the shape, with a one-pixel soft edge.
  void Fill(const Shape& shape, vec3 colour, float opacity = 1.0f) {
    // Each Fill evaluates the shape at every pixel of the canvas, so the cost of a picture grows
    // with its number of fills.
    for (int y = 0; y < kPictureSize; ++y) {
      for (int x = 0; x < kPictureSize; ++x) {
        // Samples the centre of the pixel; y is flipped because rows run downwards while shapes
        // have y up.
        const vec2 p((static_cast<float>(x) + 0.5f) / kPixelsPerUnit - 1.0f,
                     1.0f - (static_cast<float>(y) + 0.5f) / kPixelsPerUnit);
        // Coverage from distance: on the outline it is 0.5, half a pixel inside 1, half a pixel
        // outside 0. A shape whose values grow faster than true distance gets a harder edge.
        const float a = opacity * std::clamp(0.5f - shape(p) * kPixelsPerUnit, 0.0f, 1.0f);
        // Besides saving work, this keeps `out` above zero for the division below.
        if (a <= 0.0f) continue;
        const size_t i = static_cast<size_t>(y * kPictureSize + x);
        // Source-over blending: 0.5 laid over alpha 0.5 gives 0.75, with the new colour weighing
        // 0.5 / 0.75, two thirds, and the old one third.
        const float out = a + alpha_[i] * (1.0f - a);
        rgb_[i] = (colour * a + rgb_[i] * alpha_[i] * (1.0f - a)) / out;
        alpha_[i] = out;
      }
    }
  }

  [[nodiscard]] engine::render::Image Result() const {
    engine::render::Image image;
    image.width = kPictureSize;
    image.height = kPictureSize;
    image.rgba.resize(static_cast<size_t>(kPictureSize * kPictureSize * 4));
    for (size_t i = 0; i < alpha_.size(); ++i) {
      // Colours may lie above 1 here, since some painters brighten by a factor, so they are
      // clamped before the cast to a byte. Alpha stays in 0 .. 1 as long as opacities do.
      for (int c = 0; c < 3; ++c)
        image.rgba[i * 4 + static_cast<size_t>(c)] = static_cast<std::uint8_t>(std::lround(255.0f * std::clamp(rgb_[i][c], 0.0f, 1.0f)));
      image.rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(255.0f * alpha_[i]));
    }
    return image;
  }

 private:
  std::vector<vec3> rgb_;
  std::vector<float> alpha_;
};

// ---- distance primitives ----

Shape Disc(vec2 c, float r) {
  // Captured by value, as in the other primitives, because the shape is called after this function
  // has returned.
  return [=](vec2 p) { return glm::length(p - c) - r; };
}
// Covers the band from r - halfWidth to r + halfWidth: 0.5 with 0.08 spans 0.42 to 0.58.
Shape Ring(vec2 c, float r, float halfWidth) {
  return [=](vec2 p) { return std::abs(glm::length(p - c) - r) - halfWidth; };
}
// `h` is how far along a .. b the nearest point lies, clamped so that beyond an end the end itself
// counts, which gives strokes their round caps. The two points must differ, or the division is 0 /
// 0.
float SegmentDistance(vec2 p, vec2 a, vec2 b) {
  const vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h);
}
// A thick line through the points, with round ends and joints.
Shape Stroke(std::vector<vec2> points, float halfWidth) {
  return [points = std::move(points), halfWidth](vec2 p) {
    // With fewer than two points the distance stays huge, so nothing is painted.
    float d = 1e9f;
    for (size_t i = 1; i < points.size(); ++i) d = std::min(d, SegmentDistance(p, points[i - 1], points[i]));
    return d - halfWidth;
  };
}
// `half` is the outer half-size, corners included; the radius should not exceed its smaller side.
// With half 0.92 and radius 0.26, the point (0.92, 0) gives q.x = 0.26 and a result of 0, on the
// outline.
Shape RoundedBox(vec2 c, vec2 half, float radius) {
  return [=](vec2 p) {
    const vec2 q = glm::abs(p - c) - half + vec2(radius);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}
// Keeps the smallest squared distance to an edge and takes one root at the end. The sign flips at
// each edge crossed, so corners may run either way round and the outline may be concave. The last
// corner joins the first; at least one corner is required, and neighbours must differ.
Shape Polygon(std::vector<vec2> v) {
  return [v = std::move(v)](vec2 p) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const vec2 e = v[j] - v[i], w = p - v[i];
      const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
      d = std::min(d, glm::dot(b, b));
      // The edge counts when it spans the height of p and lies on the tested side, which shows as
      // all three conditions true or all three false. Pairing >= with < makes a corner exactly at
      // that height belong to one of its two edges, not both.
      const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}
// A regular polygon of n corners, the first straight up (or rotated by `turn` radians).
std::vector<vec2> Regular(int n, float r, float turn = 0.0f, vec2 c = vec2(0.0f)) {
  std::vector<vec2> out;
  for (int i = 0; i < n; ++i) {
    // Sine for x and cosine for y put angle 0 straight up and make the corners run clockwise.
    const float a = turn + static_cast<float>(i) * 6.2831853f / static_cast<float>(n);
    out.push_back(c + r * vec2(std::sin(a), std::cos(a)));
  }
  return out;
}
// Tips and notches alternate, starting with a tip straight up: n = 5 gives 10 corners, 36 degrees
// apart.
std::vector<vec2> StarPoints(int n, float outer, float inner) {
  std::vector<vec2> out;
  for (int i = 0; i < 2 * n; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / static_cast<float>(n);
    out.push_back((i % 2 == 0 ? outer : inner) * vec2(std::sin(a), std::cos(a)));
  }
  return out;
}
// A positive amount shrinks the shape and a negative one grows it. The painters use the negative
// form to lay a larger silhouette first, which remains visible as an outline.
Shape Inset(Shape s, float by) {
  return [s = std::move(s), by](vec2 p) { return s(p) + by; };
}
// The larger distance is negative just where both are, so this is the intersection.
Shape Within(Shape s, Shape bounds) {
  return [s = std::move(s), bounds = std::move(bounds)](vec2 p) { return std::max(s(p), bounds(p)); };
}
// The smaller distance is negative where either is, so this is the union. Deep inside an overlap
// it is no exact distance, but the sign holds, which is what filling relies on.
Shape Join(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](vec2 p) { return std::min(a(p), b(p)); };
}
// A half-plane, meant as the bounds of Within.
Shape Below(float y) {
  return [y](vec2 p) { return p.y - y; };
}

// A four-pointed glint.
void Glint(Painter& paint, vec2 c, float size, vec3 colour) {
  // The corners between the tips sit at 0.22 of the size on both axes, which pinches the sides
  // inwards.
  paint.Fill(Polygon({c + vec2(0, size), c + vec2(size * 0.22f, size * 0.22f), c + vec2(size, 0),
                      c + vec2(size * 0.22f, -size * 0.22f), c + vec2(0, -size), c + vec2(-size * 0.22f, -size * 0.22f),
                      c + vec2(-size, 0), c + vec2(-size * 0.22f, size * 0.22f)}),
             colour);
}

// Rim, face, mark and shine must go in this order, since each is laid on the one before.
void Coin(Painter& paint, vec2 c, float r, vec3 face, vec3 rim, vec3 shine) {
  paint.Fill(Disc(c, r), rim);
  paint.Fill(Disc(c, r * 0.8f), face);
  paint.Fill(RoundedBox(c, vec2(r * 0.12f, r * 0.42f), r * 0.1f), rim);
  // The half-plane is negative where x - y, measured from the centre, is below 0, so the shine is
  // kept to the upper left half of the ring.
  paint.Fill(Within(Ring(c, r * 0.62f, r * 0.06f), [c](vec2 p) { return (p.x - c.x) - (p.y - c.y); }), shine);
}

// ---- icons ----

void Magnet(Painter& paint, vec3 a, vec3 b, vec3 c) {
  // The bowl is the lower half of a ring. The arms share its middle radius 0.42 and half width
  // 0.15, and reach down to -0.06, just past the cut at -0.05, so no seam shows.
  const Shape bowl = Within(Ring(vec2(0, -0.05f), 0.42f, 0.15f), Below(-0.05f));
  const Shape arms = Join(RoundedBox(vec2(-0.42f, 0.2f), vec2(0.15f, 0.26f), 0.02f),
                          RoundedBox(vec2(0.42f, 0.2f), vec2(0.15f, 0.26f), 0.02f));
  paint.Fill(Inset(Join(bowl, arms), -0.05f), vec3(0.1f));
  paint.Fill(Join(bowl, arms), a);
  // The tips end at 0.36 + 0.1 = 0.46, flush with the top of the arms at 0.2 + 0.26.
  paint.Fill(RoundedBox(vec2(-0.42f, 0.36f), vec2(0.15f, 0.1f), 0.02f), b);
  paint.Fill(RoundedBox(vec2(0.42f, 0.36f), vec2(0.15f, 0.1f), 0.02f), b);
  for (float x : {-0.42f, 0.42f}) paint.Fill(Stroke({{x - 0.12f, 0.62f}, {x - 0.2f, 0.78f}}, 0.03f), c);
  paint.Fill(Stroke({{0.0f, 0.6f}, {0.0f, 0.8f}}, 0.03f), c);
}

void CoinPair(Painter& paint, vec3 a, vec3 b, vec3 c) {
  // The darker face and the earlier turn both place this coin behind the next.
  Coin(paint, vec2(-0.22f, 0.18f), 0.48f, a * 0.85f, b, c);
  Coin(paint, vec2(0.22f, -0.2f), 0.48f, a, b, c);
  Glint(paint, vec2(0.55f, 0.55f), 0.2f, c);
}

void CoinFountain(Painter& paint, vec3 a, vec3 b, vec3 c) {
  paint.Fill(Stroke({{0.0f, -0.5f}, {-0.1f, -0.1f}, {-0.45f, 0.2f}}, 0.06f), b);
  paint.Fill(Stroke({{0.0f, -0.5f}, {0.1f, -0.1f}, {0.45f, 0.2f}}, 0.06f), b);
  paint.Fill(Stroke({{0.0f, -0.5f}, {0.0f, 0.3f}}, 0.06f), b);
  // Painted after the jets to hide their common foot; the coins follow to cover the jets' upper
  // ends.
  paint.Fill(Polygon({{-0.45f, -0.85f}, {0.45f, -0.85f}, {0.25f, -0.5f}, {-0.25f, -0.5f}}), b * 0.7f);
  Coin(paint, vec2(-0.52f, 0.38f), 0.25f, a, b * 0.6f, c);
  Coin(paint, vec2(0.0f, 0.6f), 0.28f, a, b * 0.6f, c);
  Coin(paint, vec2(0.52f, 0.38f), 0.25f, a, b * 0.6f, c);
}

void Spring(Painter& paint, vec3 a, vec3 b, vec3 c) {
  std::vector<vec2> coil;
  // Nine points zigzag from y = -0.5 up to 0.38, where the two plates drawn later cover the ends.
  for (int i = 0; i <= 8; ++i) coil.push_back({i % 2 == 0 ? -0.42f : 0.42f, -0.5f + 0.11f * static_cast<float>(i)});
  paint.Fill(Stroke(coil, 0.1f), b);
  paint.Fill(Stroke(coil, 0.065f), a);
  paint.Fill(RoundedBox(vec2(0.0f, -0.62f), vec2(0.62f, 0.1f), 0.05f), b);
  paint.Fill(RoundedBox(vec2(0.0f, 0.5f), vec2(0.5f, 0.09f), 0.05f), a);
  paint.Fill(Stroke({{0.0f, 0.66f}, {0.0f, 0.86f}}, 0.04f), c);
  paint.Fill(Stroke({{-0.25f, 0.64f}, {-0.35f, 0.8f}}, 0.035f), c);
  paint.Fill(Stroke({{0.25f, 0.64f}, {0.35f, 0.8f}}, 0.035f), c);
}

void Chevrons(Painter& paint, vec3 a, vec3 b, vec3 c) {
  // The narrower second stroke leaves a border of 0.19 - 0.13 = 0.06 around each chevron.
  for (float y : {-0.35f, 0.2f}) {
    const std::vector<vec2> v{{-0.55f, y - 0.2f}, {0.0f, y + 0.3f}, {0.55f, y - 0.2f}};
    paint.Fill(Stroke(v, 0.19f), b);
    paint.Fill(Stroke(v, 0.13f), a);
  }
  paint.Fill(Stroke({{-0.75f, -0.75f}, {-0.75f, -0.35f}}, 0.03f), c);
  paint.Fill(Stroke({{0.75f, -0.75f}, {0.75f, -0.35f}}, 0.03f), c);
  paint.Fill(Stroke({{0.0f, -0.85f}, {0.0f, -0.6f}}, 0.03f), c);
}

void Shockwave(Painter& paint, vec3 a, vec3 b, vec3 c) {
  paint.Fill(Ring(vec2(0.0f), 0.74f, 0.06f), b);
  paint.Fill(Ring(vec2(0.0f), 0.5f, 0.08f), a, 0.85f);
  paint.Fill(Disc(vec2(0.0f), 0.28f), a);
  paint.Fill(Stroke({{-0.05f, 0.2f}, {0.06f, 0.02f}, {-0.06f, -0.04f}, {0.05f, -0.22f}}, 0.035f), c);
  for (int i = 0; i < 4; ++i) {
    // Starts at 45 degrees and advances by 90, so the four ticks fall on the diagonals, beyond the
    // outer ring's edge at 0.8.
    const float t = 0.785f + 1.5708f * static_cast<float>(i);
    const vec2 d(std::cos(t), std::sin(t));
    paint.Fill(Stroke({d * 0.84f, d * 0.96f}, 0.035f), c);
  }
}

void Drill(Painter& paint, vec3 a, vec3 b, vec3 c) {
  const Shape cone = Polygon({{-0.4f, 0.25f}, {0.4f, 0.25f}, {0.0f, -0.85f}});
  paint.Fill(cone, a);
  for (int i = 0; i < 4; ++i) {
    const float y = 0.15f - 0.25f * static_cast<float>(i);
    // The stripes are wider than the cone and are cut to it, so they shorten along with its taper.
    paint.Fill(Within(Stroke({{-0.5f, y - 0.12f}, {0.5f, y + 0.12f}}, 0.045f), cone), b);
  }
  paint.Fill(RoundedBox(vec2(0.0f, 0.42f), vec2(0.46f, 0.14f), 0.05f), b);
  paint.Fill(RoundedBox(vec2(0.0f, 0.68f), vec2(0.14f, 0.14f), 0.03f), b * 0.8f);
  paint.Fill(Disc(vec2(0.0f, -0.8f), 0.07f), c);
  Glint(paint, vec2(0.45f, -0.55f), 0.18f, c);
  Glint(paint, vec2(-0.45f, -0.6f), 0.13f, c);
}

void Vortex(Painter& paint, vec3 a, vec3 b, vec3 c) {
  paint.Fill(Disc(vec2(0.0f), 0.85f), b, 0.9f);
  for (int arm = 0; arm < 3; ++arm) {
    std::vector<vec2> spiral;
    for (int i = 0; i <= 24; ++i) {
      const float t = static_cast<float>(i) / 24.0f;
      // The arms start 120 degrees apart (2.094 radians) and each turns 3.6 radians while its
      // radius grows from 0.12 to 0.78. With the half width of 0.07 they end at 0.85, the edge of
      // the disc.
      const float angle = 2.094f * static_cast<float>(arm) + t * 3.6f;
      spiral.push_back((0.12f + 0.66f * t) * vec2(std::cos(angle), std::sin(angle)));
    }
    paint.Fill(Stroke(spiral, 0.07f), a);
  }
  paint.Fill(Disc(vec2(0.0f), 0.14f), c);
}

void Comet(Painter& paint, vec3 a, vec3 b, vec3 c) {
  const vec2 head(0.32f, 0.32f);
  // The tail comes before the head, which covers its wide end.
  paint.Fill(Polygon({head + vec2(-0.2f, 0.22f), vec2(-0.85f, -0.6f), head + vec2(0.22f, -0.2f)}), b);
  paint.Fill(Polygon({head + vec2(-0.12f, 0.14f), vec2(-0.6f, -0.42f), head + vec2(0.14f, -0.12f)}), a, 0.7f);
  paint.Fill(Disc(head, 0.32f), a);
  paint.Fill(Disc(head + vec2(0.08f, 0.08f), 0.12f), c);
  Glint(paint, vec2(-0.55f, 0.5f), 0.16f, c);
  Glint(paint, vec2(0.6f, -0.45f), 0.12f, c);
}

void Boot(Painter& paint, vec3 a, vec3 b, vec3 c) {
  const Shape boot = Polygon({{-0.45f, 0.7f}, {0.05f, 0.7f}, {0.05f, -0.15f}, {0.55f, -0.3f}, {0.7f, -0.5f},
                              {0.7f, -0.6f}, {-0.45f, -0.6f}});
  paint.Fill(Inset(boot, -0.05f), b);
  paint.Fill(boot, a);
  paint.Fill(RoundedBox(vec2(0.12f, -0.66f), vec2(0.6f, 0.09f), 0.04f), b);
  paint.Fill(RoundedBox(vec2(-0.2f, 0.55f), vec2(0.26f, 0.06f), 0.03f), b);
  // The corner at (-0.6, 0.2) is a notch that splits the wing into two points.
  paint.Fill(Polygon({{-0.55f, 0.35f}, {-0.95f, 0.5f}, {-0.6f, 0.2f}, {-0.9f, 0.2f}, {-0.55f, 0.05f}}), c);
}

void Lance(Painter& paint, vec3 a, vec3 b, vec3 c) {
  paint.Fill(Stroke({{-0.75f, -0.75f}, {0.35f, 0.35f}}, 0.09f), b);
  paint.Fill(Stroke({{-0.75f, -0.75f}, {0.35f, 0.35f}}, 0.05f), a);
  paint.Fill(Polygon({{0.85f, 0.85f}, {0.2f, 0.5f}, {0.5f, 0.2f}}), a);
  paint.Fill(Polygon({{0.85f, 0.85f}, {0.38f, 0.56f}, {0.56f, 0.38f}}), c);
  paint.Fill(Stroke({{-0.05f, 0.35f}, {0.35f, -0.05f}}, 0.07f), b);
  Glint(paint, vec2(-0.4f, 0.45f), 0.16f, c);
}

void Crystal(Painter& paint, vec3 a, vec3 b, vec3 c) {
  const std::vector<vec2> gem{{0.0f, 0.85f}, {0.55f, 0.35f}, {0.45f, -0.45f}, {0.0f, -0.85f}, {-0.45f, -0.45f},
                              {-0.55f, 0.35f}};
  paint.Fill(Inset(Polygon(gem), -0.06f), b);
  paint.Fill(Polygon(gem), a);
  // The brightened colour can exceed 1; it is blended as it is and limited in Painter::Result.
  paint.Fill(Polygon({{0.0f, 0.85f}, {0.55f, 0.35f}, {0.0f, 0.2f}, {-0.55f, 0.35f}}), a * 1.25f);
  paint.Fill(Stroke({{-0.55f, 0.35f}, {0.0f, 0.2f}, {0.55f, 0.35f}}, 0.025f), b);
  paint.Fill(Stroke({{0.0f, 0.2f}, {0.0f, -0.85f}}, 0.025f), b);
  paint.Fill(Polygon({{-0.3f, 0.55f}, {-0.15f, 0.62f}, {-0.38f, 0.35f}}), c);
  Glint(paint, vec2(0.55f, 0.7f), 0.18f, c);
}

// Not item icons either: the sound settings' on and off icons and the link's globe.
void SpeakerBody(Painter& paint, vec3 a, vec3 b) {
  // Shared by the on and off icons, which call it first so that their marks lie on top.
  const Shape body = Join(RoundedBox(vec2(-0.5f, 0.0f), vec2(0.16f, 0.24f), 0.05f),
                          Polygon({{-0.4f, 0.24f}, {0.05f, 0.62f}, {0.05f, -0.62f}, {-0.4f, -0.24f}}));
  paint.Fill(Inset(body, -0.06f), b);
  paint.Fill(body, a);
}

void Speaker(Painter& paint, vec3 a, vec3 b, vec3 c) {
  SpeakerBody(paint, a, b);
  // Negative to the right of x = 0.18, which trims the sound rings to arcs clear of the speaker.
  const Shape right = [](vec2 p) { return 0.18f - p.x; };
  for (float r : {0.32f, 0.58f}) paint.Fill(Within(Ring(vec2(0.02f, 0.0f), r, 0.065f), right), c);
}

void SpeakerOff(Painter& paint, vec3 a, vec3 b, vec3 c) {
  SpeakerBody(paint, a, b);
  paint.Fill(Stroke({{0.3f, 0.26f}, {0.78f, -0.26f}}, 0.075f), c);
  paint.Fill(Stroke({{0.3f, -0.26f}, {0.78f, 0.26f}}, 0.075f), c);
}

// A phone upright with the wiggles of its buzz on both sides (vibration on), or struck through (off).
void PhoneBody(Painter& paint, vec3 a, vec3 b) {
  const Shape body = RoundedBox(vec2(0.0f), vec2(0.3f, 0.58f), 0.1f);
  // Body, then screen and button in the outline colour: the grown silhouette has to go first or it
  // would cover them.
  paint.Fill(Inset(body, -0.06f), b);
  paint.Fill(body, a);
  paint.Fill(RoundedBox(vec2(0.0f, 0.04f), vec2(0.2f, 0.4f), 0.04f), b);
  paint.Fill(Disc(vec2(0.0f, -0.48f), 0.05f), b);
}

void Vibration(Painter& paint, vec3 a, vec3 b, vec3 c) {
  PhoneBody(paint, a, b);
  // `side` mirrors the x coordinates, so both sides come from one set of points.
  for (float side : {1.0f, -1.0f}) {
    paint.Fill(Stroke({{side * 0.48f, 0.34f}, {side * 0.58f, 0.17f}, {side * 0.48f, 0.0f}, {side * 0.58f, -0.17f},
                       {side * 0.48f, -0.34f}},
                      0.045f),
               c);
    paint.Fill(Stroke({{side * 0.72f, 0.22f}, {side * 0.8f, 0.07f}, {side * 0.72f, -0.08f}, {side * 0.8f, -0.22f}},
                      0.04f),
               c);
  }
}

void VibrationOff(Painter& paint, vec3 a, vec3 b, vec3 c) {
  PhoneBody(paint, a, b);
  // The wider stroke beneath separates the strike from the phone's own colours.
  paint.Fill(Stroke({{-0.62f, 0.62f}, {0.62f, -0.62f}}, 0.1f), b);
  paint.Fill(Stroke({{-0.62f, 0.62f}, {0.62f, -0.62f}}, 0.06f), c);
}

void Globe(Painter& paint, vec3 a, vec3 b, vec3 c) {
  paint.Fill(Disc(vec2(0.0f), 0.8f), b);
  paint.Fill(Disc(vec2(0.0f), 0.72f), a);
  std::vector<vec2> meridian;
  for (int i = 0; i <= 24; ++i) {
    // Runs from -90 to 90 degrees along a half ellipse 0.34 wide and 0.72 high, so both ends meet
    // the poles of the inner disc. The loop below mirrors it for the other side.
    const float t = -1.5708f + 3.14159265f * static_cast<float>(i) / 24.0f;
    meridian.push_back({0.34f * std::cos(t), 0.72f * std::sin(t)});
  }
  for (float side : {1.0f, -1.0f}) {
    std::vector<vec2> half = meridian;
    for (vec2& p : half) p.x *= side;
    paint.Fill(Stroke(half, 0.045f), c);
  }
  paint.Fill(Stroke({{0.0f, -0.72f}, {0.0f, 0.72f}}, 0.045f), c);
  paint.Fill(Stroke({{-0.72f, 0.0f}, {0.72f, 0.0f}}, 0.045f), c);
  // At height 0.38 the inner disc reaches about 0.61 to each side, so these lines end at its rim.
  for (float y : {-0.38f, 0.38f}) paint.Fill(Stroke({{-0.62f, y}, {0.62f, y}}, 0.04f), c);
}

// Not item icons: the King item's crown and the sparkle of rare items.
void Crown(Painter& paint, vec3 a, vec3 b, vec3 c) {
  const Shape crown = Polygon({{-0.75f, -0.5f}, {-0.85f, 0.45f}, {-0.4f, 0.05f}, {0.0f, 0.65f}, {0.4f, 0.05f},
                               {0.85f, 0.45f}, {0.75f, -0.5f}});
  paint.Fill(Inset(crown, -0.06f), b);
  paint.Fill(crown, a);
  paint.Fill(RoundedBox(vec2(0.0f, -0.6f), vec2(0.8f, 0.12f), 0.05f), b);
  // The beads go on after the crown so that they cap its three points.
  for (vec2 tip : {vec2(-0.85f, 0.5f), vec2(0.0f, 0.72f), vec2(0.85f, 0.5f)}) paint.Fill(Disc(tip, 0.1f), c);
  paint.Fill(Disc(vec2(0.0f, -0.15f), 0.13f), c);
}

// The second colour is unused and unnamed; the parameter remains because the painter must match
// IconPainter.
void Sparkle(Painter& paint, vec3 a, vec3, vec3 c) {
  Glint(paint, vec2(-0.55f, 0.55f), 0.3f, a);
  Glint(paint, vec2(0.6f, 0.3f), 0.22f, c);
  Glint(paint, vec2(0.35f, -0.6f), 0.26f, a);
  Glint(paint, vec2(-0.5f, -0.35f), 0.16f, c);
}

// The rarity star of the slot views.
void RatingStar(Painter& paint, vec3 a, vec3 b, vec3 c) {
  const Shape star = Polygon(StarPoints(5, 0.92f, 0.42f));
  paint.Fill(Inset(star, -0.08f), b);
  paint.Fill(star, a);
  // Inside where y > 0.3 * x + 0.1, a tilted line, so the lighter tone falls on the upper part of
  // the star. Within keeps it off the outline.
  paint.Fill(Within(star, [](vec2 p) { return -(p.y - p.x * 0.3f - 0.1f); }), glm::mix(a, c, 0.5f), 0.7f);
}

void PlainDisc(Painter& paint, vec3 a, vec3 b, vec3) {
  paint.Fill(Disc(vec2(0.0f), 0.7f), b);
  paint.Fill(Disc(vec2(0.0f), 0.6f), a);
}

// ---- frames ----

Shape FrameOutline(std::string_view shape) {
  // The outlines stay a little short of 1 so that the soft edge is not cut off by the picture's
  // border.
  if (shape == "circle") return Disc(vec2(0.0f), 0.96f);
  if (shape == "rounded-square") return RoundedBox(vec2(0.0f), vec2(0.92f), 0.26f);
  // A turn of 0.5236 radians, 30 degrees, puts corners at the far left and right and a flat side
  // on top.
  if (shape == "hexagon") return Polygon(Regular(6, 0.98f, 0.5236f));
  if (shape == "diamond") return Polygon({{0.0f, 0.98f}, {0.98f, 0.0f}, {0.0f, -0.98f}, {-0.98f, 0.0f}});
  if (shape == "shield")
    return Polygon({{-0.86f, 0.9f}, {0.86f, 0.9f}, {0.86f, 0.05f}, {0.55f, -0.55f}, {0.0f, -0.96f}, {-0.55f, -0.55f},
                    {-0.86f, 0.05f}});
  // Also the result for a name without a branch above: a shape added to kFrameShapes needs a
  // branch here, or it is painted as a star.
  return Polygon(StarPoints(8, 0.99f, 0.8f));  // "star"
}

void Frame(Painter& paint, std::string_view shape, vec3 a, vec3 b, vec3 c) {
  const Shape outline = FrameOutline(shape);
  paint.Fill(outline, b);
  // Shrinking by 0.1 leaves a border of that width in the second colour.
  paint.Fill(Inset(outline, 0.1f), a);
  // A soft light from the top left and a thin inner line: the frame reads as a raised badge.
  paint.Fill(Within(Inset(outline, 0.1f), [](vec2 p) { return -(p.y - p.x * 0.4f - 0.15f); }), glm::mix(a, b, 0.35f),
             0.6f);
  paint.Fill([outline](vec2 p) { return std::abs(outline(p) + 0.15f) - 0.012f; }, c, 0.5f);
  Glint(paint, vec2(-0.55f, 0.58f), 0.12f, c);
}

using IconPainter = void (*)(Painter&, vec3, vec3, vec3);

IconPainter IconFor(std::string_view shape) {
  // The array's size is written out, so keep it equal to the list: spare entries would have an
  // empty name and a null painter. Names beyond kIconShapes serve callers that do not go through
  // the catalogue.
  static const std::array<std::pair<std::string_view, IconPainter>, 20> painters{{
      {"magnet", Magnet}, {"coin-pair", CoinPair}, {"coin-fountain", CoinFountain}, {"spring", Spring},
      {"chevrons", Chevrons}, {"shockwave", Shockwave}, {"drill", Drill}, {"vortex", Vortex},
      {"comet", Comet}, {"boot", Boot}, {"lance", Lance}, {"crystal", Crystal}, {"crown", Crown},
      {"sparkle", Sparkle}, {"rating-star", RatingStar}, {"speaker", Speaker}, {"speaker-off", SpeakerOff},
      {"globe", Globe}, {"vibration", Vibration}, {"vibration-off", VibrationOff}}};
  for (const auto& [name, painter] : painters)
    if (name == shape) return painter;
  // An unknown name is no error here; it gets a plain disc.
  return PlainDisc;
}

// Pictures in the order of their shape, then their colours: a look-up compares the description itself,
// so finding a picture painted before takes nothing from the heap.
struct ByDescription {
  // The tuple refers into `p` and is meant for immediate comparison. A field added to the
  // description but not here would make differing pictures share one sprite.
  static auto Tie(const ItemPicture& p) {
    return std::tie(p.shape, p.primary.r, p.primary.g, p.primary.b, p.secondary.r, p.secondary.g, p.secondary.b,
                    p.accent.r, p.accent.g, p.accent.b);
  }
  bool operator()(const ItemPicture& a, const ItemPicture& b) const { return Tie(a) < Tie(b); }
};

}  // namespace

// Uses the list the catalogue loader checks against, so both agree on what a frame is.
bool IsFrameShape(std::string_view shape) {
  return std::find(kFrameShapes.begin(), kFrameShapes.end(), shape) != kFrameShapes.end();
}

engine::render::Image PaintPicture(const ItemPicture& picture) {
  Painter paint;
  const vec3 a = Colour(picture.primary), b = Colour(picture.secondary), c = Colour(picture.accent);
  // Frame names are tested first, so a name must not appear among both frames and icons, or the
  // icon could not be reached.
  if (IsFrameShape(picture.shape)) {
    Frame(paint, picture.shape, a, b, c);
  } else {
    IconFor(picture.shape)(paint, a, b, c);
  }
  return paint.Result();
}

namespace {
// Consulted at each call of PaintPicturesAhead and PictureSprite, so it has to be set before them:
// sprites already cached keep the pixels they were made with.
PicturePixels g_pixels = PicturePixels::Painted;

// Each picture painted ahead once; its pixels move into the sprite's texture when it is first shown.
using PaintedAhead = std::map<ItemPicture, std::shared_ptr<engine::render::Image>, ByDescription>;
// A static inside the function is built on first use, so it does not depend on the start-up order
// of other globals.
engine::MadeAhead<PaintedAhead>& Ahead() {
  static engine::MadeAhead<PaintedAhead> painted;
  return painted;
}
// A picture asked for before the work ahead is done is painted here: waiting for all of them could
// only take longer.
engine::render::Image Painted(const ItemPicture& picture) {
  if (const PaintedAhead* ahead = Ahead().IfReady()) {
    auto it = ahead->find(picture);
    // The map is const but the images it points to are not, so the pixels can be moved out without
    // a copy. An entry with empty pixels has been given away already, and the picture is painted
    // afresh.
    if (it != ahead->end() && !it->second->rgba.empty()) return std::move(*it->second);
  }
  return PaintPicture(picture);
}
}  // namespace

void SetPicturePixels(PicturePixels pixels) { g_pixels = pixels; }

void PaintPicturesAhead(std::vector<ItemPicture> pictures) {
  // Blank sprites never ask for painted pixels, so the work would be wasted.
  if (g_pixels == PicturePixels::Blank) return;
  Ahead().Start(
      [pictures = std::move(pictures)] {
        PaintedAhead painted;
        // The look-up comes first because emplace would paint a repeated picture before finding
        // that its key is taken.
        for (const ItemPicture& p : pictures)
          if (painted.find(p) == painted.end())
            painted.emplace(p, std::make_shared<engine::render::Image>(PaintPicture(p)));
        return painted;
      },
      engine::Making::InSpareTime);
}

// The maker passed here yields an empty set, in which Painted finds nothing and so paints each
// picture itself.
void WaitForPicturesPaintedAhead() { (void)Ahead().Get([] { return PaintedAhead{}; }); }

std::shared_ptr<const engine::ui::Sprite> PictureSprite(const ItemPicture& picture) {
  // The cache holds a reference to each sprite until the program ends, and equal descriptions
  // share one sprite. Nothing is evicted, so it grows with the number of distinct pictures.
  static std::map<ItemPicture, std::shared_ptr<const engine::ui::Sprite>, ByDescription> made;
  auto it = made.find(picture);
  if (it != made.end()) return it->second;
  // Blank textures have the same size as painted ones and are cached under the same description.
  auto sprite = engine::ui::MakeSprite(g_pixels == PicturePixels::Blank
                                           ? engine::render::Texture::Create(kPictureSize, kPictureSize)
                                           : engine::render::Texture::Create(Painted(picture)));
  made.emplace(picture, sprite);
  return sprite;
}

}  // namespace items
