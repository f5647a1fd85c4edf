#include "scenes/surface_textures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/made_ahead.h"

namespace scenes {

namespace {

using engine::render::Image;
using engine::render::Texture;
using engine::render::TextureFilter;
using engine::render::TextureWrap;

float Hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

int Wrap(int v, int period) {
  if (period <= 0) return v;
  const int m = v % period;
  return m < 0 ? m + period : m;
}

// Value noise on a lattice of `cell` pixels; `periodY` lattice steps along y repeat (0: none).
float Noise(float x, float y, float cell, int periodY, int seed) {
  const float fx = x / cell, fy = y / cell;
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
  tx = tx * tx * (3.0f - 2.0f * tx);
  ty = ty * ty * (3.0f - 2.0f * ty);
  auto at = [&](int dx, int dy) { return Hash(ix + dx, Wrap(iy + dy, periodY), seed); };
  return glm::mix(glm::mix(at(0, 0), at(1, 0), tx), glm::mix(at(0, 1), at(1, 1), tx), ty);
}

// Octaves of value noise, 0..1; the coarsest lattice is `cell` pixels and must divide the period.
float Fbm(float x, float y, float cell, int heightPx, int seed, int octaves = 4) {
  float sum = 0.0f, amplitude = 0.5f, total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    const int period = heightPx > 0 ? static_cast<int>(std::lround(static_cast<float>(heightPx) / cell)) : 0;
    sum += amplitude * Noise(x, y, cell, period, seed + o * 31);
    total += amplitude;
    amplitude *= 0.5f;
    cell *= 0.5f;
  }
  return sum / total;
}

std::shared_ptr<const Texture> Make(int w, int h, TextureWrap wrap,
                                    const std::function<glm::vec4(float x, float y)>& shade) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const glm::vec4 c = glm::clamp(shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
      std::uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
    }
  }
  // Drawn once and never read again: the driver's copy is enough once it has it.
  std::shared_ptr<Texture> texture = Texture::Create(std::move(img), TextureFilter::Linear, wrap);
  texture->LetPixelsGoOnceUploaded();
  return texture;
}

// ---- the track ----

constexpr int kTrackW = 512, kTrackH = 640;
constexpr float kTileWidth = 12.0f, kTileLength = 15.0f;
constexpr float kPx = kTrackW / kTileWidth;  // pixels per unit, across and along (640 / 15)

struct Crater {
  float x, z, radius;
};

// Darkens a bowl and lights its rim on the side facing the sun (from −x).
float CraterShade(const std::array<Crater, 6>& craters, float x, float z) {
  float shade = 0.0f;
  for (const Crater& c : craters) {
    const float dx = x - c.x, dz = z - c.z;
    const float d = std::sqrt(dx * dx + dz * dz) / c.radius;
    if (d > 1.35f) continue;
    if (d < 1.0f) {
      const float lit = -dx / c.radius;  // the far wall, facing the light, is brighter
      shade += -0.22f * (1.0f - d * d) + 0.12f * lit * d;
    } else {
      shade += 0.12f * (1.0f - (d - 1.0f) / 0.35f);
    }
  }
  return shade;
}

TextureRef MakeTrack(int variant) {
  std::array<Crater, 6> craters{};
  for (int i = 0; i < 6; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const bool onTrack = i >= 4;
    const float x = onTrack ? side * (0.6f + 3.0f * Hash(i, 1, variant)) : side * (5.9f + 0.2f * Hash(i, 2, variant));
    // Kept 1.5 clear of the ends so the tiles' edges stay the same for every variant.
    const float z = 1.5f + (kTileLength - 3.0f) * Hash(i, 3, variant + 5);
    craters[static_cast<size_t>(i)] = {x, z, onTrack ? 0.25f + 0.2f * Hash(i, 4, variant) : 0.3f + 0.25f * Hash(i, 5, variant)};
  }
  return Make(kTrackW, kTrackH, TextureWrap::Clamp, [craters](float px, float py) {
    const float x = px / kPx - kTileWidth / 2;                       // units across, 0 on the centre lane
    const float z = (1.0f - py / static_cast<float>(kTrackH)) * kTileLength;  // units from the tile's near end
    const float ax = std::abs(x);
    const float grain = Fbm(px, py, 32.0f, kTrackH, 11);
    const float fine = Hash(static_cast<int>(px), static_cast<int>(py), 3);
    const float dust = Fbm(px, py, 160.0f, kTrackH, 21, 2);
    glm::vec3 c;
    if (ax < 5.25f) {
      // Compacted and smoothed: less grain, a slightly darker, cooler grey, faint ruts along the lanes.
      const float rut = 0.5f + 0.5f * std::cos((x - 0.0f) * 3.14159f / 1.75f * 2.0f);
      c = glm::vec3(0.40f, 0.40f, 0.42f) * (0.8f + 0.28f * grain + 0.09f * fine - 0.04f * rut);
      c = glm::mix(c, c * glm::vec3(1.06f, 1.0f, 0.92f), 0.6f * dust);  // dust blown over the track
      // Expansion joints across the track every 5 units.
      const float joint = std::fmod(z + 0.02f, 5.0f);
      if (joint < 0.05f) c *= 0.72f;
      // Lane lines: dashes 3 long every 5, a little worn; the studs sit in the gaps (at 3, 8 and 13).
      const float dash = std::fmod(z + 1.0f, 5.0f);
      const float wear = Fbm(px, py, 8.0f, kTrackH, 41, 2);
      for (float lx : {-1.75f, 1.75f}) {
        if (std::abs(x - lx) < 0.08f && dash < 3.0f) c = glm::mix(c, glm::vec3(0.93f, 0.93f, 0.88f), 0.75f + 0.25f * wear);
      }
      // Solid edge lines just inside the kerbs.
      if (std::abs(ax - 4.95f) < 0.07f) c = glm::mix(c, glm::vec3(1.0f, 0.78f, 0.25f), 0.7f + 0.3f * wear);
    } else {
      // Loose regolith beside the track: coarser grain, pebbles, a warm dust tint in patches.
      c = glm::vec3(0.46f, 0.45f, 0.44f) * (0.78f + 0.34f * grain + 0.1f * fine);
      if (fine > 0.985f) c *= 0.6f;
      c = glm::mix(c, c * glm::vec3(1.08f, 1.0f, 0.9f), dust);
    }
    c += glm::vec3(CraterShade(craters, x, z));
    return glm::vec4(c, 1.0f);
  });
}

}  // namespace

namespace {

engine::MadeAhead<std::array<TextureRef, 2>>& TrackLooks() {
  static engine::MadeAhead<std::array<TextureRef, 2>> looks;
  return looks;
}

}  // namespace

std::array<TextureRef, 2> MakeRegolithTrackLooks(TrackPixels pixels) {
  if (pixels == TrackPixels::Drawn) return {MakeTrack(0), MakeTrack(1)};
  auto blank = [] { return Texture::Create(kTrackW, kTrackH, {}, TextureFilter::Linear, TextureWrap::Clamp); };
  return {blank(), blank()};
}

void PrepareRegolithTrack(TrackPixels pixels) {
  TrackLooks().Start([pixels] { return MakeRegolithTrackLooks(pixels); },
                     pixels == TrackPixels::Blank ? engine::Making::AtOnce : engine::Making::OnItsOwnThread);
}

TextureRef RegolithTrack(int variant) {
  const auto& looks = TrackLooks().Get([] { return MakeRegolithTrackLooks(TrackPixels::Drawn); });
  return looks[static_cast<std::size_t>(std::clamp(variant, 0, 1))];
}

namespace {

TextureRef DrawHullPanels() {
  return Make(256, 256, TextureWrap::Repeat, [](float x, float y) {
    const float cx = std::fmod(x, 64.0f), cy = std::fmod(y, 64.0f);
    const float grime = Fbm(x, y, 64.0f, 256, 7, 3);
    float v = 0.9f + 0.1f * grime - 0.04f * Hash(static_cast<int>(x / 64), static_cast<int>(y / 64), 2);
    if (cx < 2.0f || cy < 2.0f) v = 0.45f;                       // seam
    else if (cx < 3.0f || cy < 3.0f) v *= 1.08f;                 // the plate's lit edge
    const float rx = std::fmod(cx, 32.0f) - 6.0f, ry = cy - 6.0f;
    if (rx * rx + ry * ry < 3.0f) v *= 0.7f;                     // rivets
    return glm::vec4(v, v, v, 1.0f);
  });
}

TextureRef DrawCrateFace() {
  return Make(128, 128, TextureWrap::Clamp, [](float x, float y) {
    const float grain = 0.85f + 0.15f * Noise(x * 0.25f, y * 4.0f, 4.0f, 0, 5);
    const bool frame = x < 14 || x > 114 || y < 14 || y > 114;
    const float d1 = std::abs(x - y), d2 = std::abs(x + y - 128.0f);
    const bool brace = d1 < 9.0f || d2 < 9.0f;
    float v = grain * (frame || brace ? 1.0f : 0.78f);
    if ((frame && (x < 2 || x > 126 || y < 2 || y > 126)) || std::abs(x - 14) < 1 || std::abs(x - 114) < 1 ||
        std::abs(y - 14) < 1 || std::abs(y - 114) < 1)
      v *= 0.55f;
    return glm::vec4(v, v, v, 1.0f);
  });
}

TextureRef DrawRockGrain() {
  return Make(128, 64, TextureWrap::Repeat, [](float x, float y) {
    const float n = Fbm(x, y, 16.0f, 0, 9, 4);
    float v = 0.7f + 0.45f * n + 0.12f * Hash(static_cast<int>(x), static_cast<int>(y), 4);
    const float pit = Noise(x, y, 10.0f, 0, 33);
    if (pit > 0.8f) v *= 0.65f;
    return glm::vec4(v, v, v, 1.0f);
  });
}

TextureRef DrawBlobShadow() {
  return Make(64, 64, TextureWrap::Clamp, [](float x, float y) {
    const float d = glm::length(glm::vec2(x, y) - glm::vec2(32.0f)) / 32.0f;
    const float a = glm::smoothstep(1.0f, 0.4f, d);
    return glm::vec4(0.0f, 0.0f, 0.0f, a * (2.0f - a) * 0.95f);
  });
}

TextureRef DrawSoftDot() {
  return Make(64, 64, TextureWrap::Clamp, [](float x, float y) {
    const float d = glm::length(glm::vec2(x, y) - glm::vec2(32.0f)) / 32.0f;
    return glm::vec4(1.0f, 1.0f, 1.0f, glm::smoothstep(1.0f, 0.0f, d));
  });
}

struct SurfaceLooks {
  TextureRef hull, crate, rock, shadow, dot;
  std::thread::id drawnOn;
};

SurfaceLooks DrawSurfaces() {
  return {DrawHullPanels(), DrawCrateFace(), DrawRockGrain(), DrawBlobShadow(), DrawSoftDot(),
          std::this_thread::get_id()};
}

engine::MadeAhead<SurfaceLooks>& Surfaces() {
  static engine::MadeAhead<SurfaceLooks> looks;
  return looks;
}

// Drawn here, on the caller, if nothing prepared them.
const SurfaceLooks& Looks() { return Surfaces().Get(DrawSurfaces); }

}  // namespace

void PrepareSurfaceTextures() { Surfaces().Start(DrawSurfaces); }

std::thread::id SurfaceTexturesDrawnOn() { return Looks().drawnOn; }

TextureRef HullPanels() { return Looks().hull; }
TextureRef CrateFace() { return Looks().crate; }
TextureRef RockGrain() { return Looks().rock; }
TextureRef BlobShadow() { return Looks().shadow; }
TextureRef SoftDot() { return Looks().dot; }

}  // namespace scenes
