/*
 * Computes a sky per pixel into a texture, at once or in strips of rows over several calls, and
 * copies that texture to the screen. Init() has to succeed first, as it builds the program and
 * sets the copier that Draw() uses. Prepare() then packs its inputs into a key, compares it with
 * the stored one and calls Render() for the rows still to do. valid_ links the two halves:
 * Prepare() sets it once the last row is done, and until then Draw() does nothing.
 */
#include "engine/render/gles_sky.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/render/gles_shaders.h"

namespace engine::render {
namespace {

// The camera looks along +z here: the screen point (0, 1) with a vertical tangent of 0.5 becomes
// the camera-space ray (0, 0.5, 1), which the rotation turns into world space.
constexpr const char* kSkyVertex = R"(
uniform mat3 uCameraRotation;  // camera axes in world space
uniform vec2 uTanHalfFov;      // horizontal, vertical
out vec3 vDirection;
void main() {
  vec2 p = FullScreenCorner();
  // The unnormalised view ray is affine in screen position, so interpolating it is exact.
  vDirection = uCameraRotation * vec3(p * uTanHalfFov, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient uses sqrt(up), so dir.y = 0.25 is already halfway to the zenith; below the horizon
// it darkens to 60% at dir.y = -0.25. A pixel looks only at its own star cell, so centres keep to
// the middle 0.3 to 0.7 of a cell, or neighbours would cut stars off. Planet offsets are divided
// by the sine of its radius, which puts the limb at r = 1 and the glow between 1 and 1.25. The
// test dot(dir, pd) > 0 drops a mirror image on the opposite side of the sky.
constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec2 uStars;        // density 0..1, brightness
uniform float uStarCells;   // cells per unit of direction: sets the stars' size on screen
uniform vec4 uPlanet;       // direction xyz, angular radius (0: no planet)
uniform vec3 uPlanetSun;
uniform vec3 uOcean;
uniform vec3 uLand;
uniform vec3 uCloud;
uniform vec3 uAtmosphere;
in vec3 vDirection;
out vec4 fragColor;

float Hash(vec3 p) {
  p = fract(p * vec3(0.1031, 0.1030, 0.0973));
  p += dot(p, p.yxz + 33.33);
  return fract((p.x + p.y) * p.z);
}

float Noise(vec3 p) {
  vec3 i = floor(p);
  vec3 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),
             f.z);
}

float Fbm(vec3 p) {
  float sum = 0.0;
  float amplitude = 0.5;
  for (int i = 0; i < 5; ++i) {
    sum += amplitude * Noise(p);
    p = p * 2.03 + vec3(1.7, 9.2, 4.1);
    amplitude *= 0.5;
  }
  return sum;
}

// One layer of stars: at most one star per cell of a grid over directions. `cells` sets the layer's
// star size on screen (bigger cells, bigger stars), `share` how many cells hold one.
vec3 StarLayer(vec3 dir, float cells, float share, float brightness, float halo, float seed) {
  vec3 cell = floor(dir * cells);
  float h = Hash(cell + seed);
  if (h > share) return vec3(0.0);
  vec3 centre = (cell + 0.3 + 0.4 * vec3(Hash(cell + 1.3 + seed), Hash(cell + 2.7 + seed), Hash(cell + 5.1 + seed))) / cells;
  float d = length(normalize(centre) - dir) * cells;
  float size = 0.12 + 0.18 * Hash(cell + 7.7 + seed);
  float glow = smoothstep(size, 0.0, d) + halo * exp(-d * 9.0);
  float warmth = Hash(cell + 9.1 + seed);
  vec3 tint = mix(vec3(0.72, 0.84, 1.0), vec3(1.0, 0.9, 0.76), warmth);
  return tint * glow * (0.45 + 0.55 * Hash(cell + 3.3 + seed)) * brightness;
}

// A faint band of the galaxy along a great circle, broken by dark dust lanes.
vec3 GalaxyBand(vec3 dir) {
  vec3 axis = normalize(vec3(0.35, 0.55, -0.76));
  float across = dot(dir, axis);
  float band = exp(-across * across * 28.0);
  float clouds = Fbm(dir * 5.0 + 2.0);
  float lanes = smoothstep(0.42, 0.62, Fbm(dir * 11.0 + 7.0));
  return vec3(0.16, 0.15, 0.24) * band * (0.35 + clouds) * (1.0 - 0.7 * lanes);
}

// Stars with depth: many small faint ones far off, fewer and brighter nearer, a few with a halo.
vec3 Stars(vec3 dir) {
  float density = uStars.x;
  vec3 c = StarLayer(dir, uStarCells, density * 0.10, 0.55 * uStars.y, 0.0, 0.0);
  c += StarLayer(dir, uStarCells * 0.55, density * 0.07, 0.9 * uStars.y, 0.05, 17.0);
  c += StarLayer(dir, uStarCells * 0.3, density * 0.035, 1.3 * uStars.y, 0.35, 41.0);
  return c + GalaxyBand(dir) * density * uStars.y;
}

void main() {
  vec3 dir = normalize(vDirection);

  float up = clamp(dir.y, 0.0, 1.0);
  vec3 color = mix(uHorizon, uZenith, sqrt(up));
  if (dir.y < 0.0) color = uHorizon * (1.0 - 0.4 * clamp(-dir.y * 4.0, 0.0, 1.0));
  color += Stars(dir) * smoothstep(0.0, 0.12, dir.y);

  if (uPlanet.w > 0.0) {
    vec3 pd = normalize(uPlanet.xyz);
    vec3 right = normalize(cross(abs(pd.y) > 0.99 ? vec3(1, 0, 0) : vec3(0, 1, 0), pd));
    vec3 upAxis = cross(pd, right);
    float s = sin(uPlanet.w);
    vec2 q = vec2(dot(dir, right), dot(dir, upAxis)) / s;
    float r = length(q);
    float edge = fwidth(r) + 1e-4;
    if (dot(dir, pd) > 0.0 && r < 1.0 + edge) {
      vec3 normal = normalize(right * q.x + upAxis * q.y - pd * sqrt(max(0.0, 1.0 - r * r)));
      // Surface texture on the sphere, tilted a little so continents do not line up with the screen.
      vec3 sp = vec3(normal.x * 0.94 + normal.y * 0.34, normal.y * 0.94 - normal.x * 0.34, normal.z);
      float land = smoothstep(0.52, 0.56, Fbm(sp * 2.6 + 3.0));
      float cloud = smoothstep(0.55, 0.75, Fbm(sp * 4.5 + 11.0));
      float ice = smoothstep(0.78, 0.86, abs(sp.y));
      vec3 surface = mix(uOcean, uLand, land);
      surface = mix(surface, uCloud, max(cloud * 0.85, ice));
      float light = max(dot(normal, normalize(uPlanetSun)), 0.0);
      vec3 planet = surface * (0.04 + 1.05 * light);
      float rim = pow(clamp(r, 0.0, 1.0), 6.0);
      planet += uAtmosphere * rim * (0.15 + 0.85 * light);
      color = mix(planet, color, smoothstep(1.0 - edge, 1.0 + edge, r));
    }
    if (dot(dir, pd) > 0.0 && r >= 1.0 && r < 1.25) {
      vec3 sunSide = normalize(uPlanetSun);
      float towardsSun = 0.5 + 0.5 * dot(normalize(right * q.x + upAxis * q.y), normalize(sunSide - pd * dot(sunSide, pd) + 1e-5));
      color += uAtmosphere * 0.35 * pow(1.0 - (r - 1.0) / 0.25, 3.0) * towardsSun;
    }
  }
  fragColor = vec4(color, 1.0);
}
)";

}  // namespace

// vao_ is still 0 when Init() was not called or its shader failed to build; no GL call is made
// then.
GlesSky::~GlesSky() {
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

// Only the address of `copy` is kept. A failed build returns before the vertex array and the
// texture are created.
bool GlesSky::Init(const gles::PictureCopy& copy, std::string& error) {
  copy_ = &copy;
  const std::string skyVertex = gles::Source({gles::kFullScreenTriangle, kSkyVertex});
  if (!sky_.Build(skyVertex.c_str(), kSkyFragment, "sky", error)) return false;
  // Filled by position: the order has to match the fields of SkyUniforms. All are GLint, so the
  // compiler would not notice two swapped ones.
  su_ = {sky_.Uniform("uCameraRotation"), sky_.Uniform("uTanHalfFov"), sky_.Uniform("uZenith"),
         sky_.Uniform("uHorizon"),        sky_.Uniform("uStars"),      sky_.Uniform("uStarCells"),
         sky_.Uniform("uPlanet"),         sky_.Uniform("uPlanetSun"),  sky_.Uniform("uOcean"),
         sky_.Uniform("uLand"),           sky_.Uniform("uCloud"),      sky_.Uniform("uAtmosphere")};
  // Stays without attributes, since the corners come from gl_VertexID; having its own array keeps
  // other meshes' attribute settings out of the sky's draws.
  glGenVertexArrays(1, &vao_);
  texture_.Create();
  return true;
}

// Three cases: a whole texture with an equal key returns at once, an unfinished one with an equal
// key goes on at nextRow_, and a different key starts again at row 0.
bool GlesSky::Prepare(const CameraView& camera, const Sky& sky, glm::ivec2 target, int rows) {
  const glm::mat3 rotation = glm::mat3_cast(glm::normalize(camera.rotation));
  const glm::mat4 proj = camera.Projection();
  const Planet& p = sky.planet;
  // 9 rotation + 4 lens and size + 6 gradient + 3 stars and radius + 6 * 3 planet = 40 floats. A
  // new shader input needs a larger array as well as a put(): values past the end are dropped, and
  // a change in them would not render the sky again.
  std::array<float, 40> key{};
  std::size_t n = 0;
  auto put = [&](const float* values, std::size_t count) {
    for (std::size_t i = 0; i < count && n < key.size(); ++i) key[n++] = values[i];
  };
  put(glm::value_ptr(rotation), 9);
  // The two projection scales stand for the field of view. The size belongs here too, as the
  // texture has to match the target and the star grid depends on its height.
  const float lens[4] = {proj[0][0], proj[1][1], static_cast<float>(target.x), static_cast<float>(target.y)};
  put(lens, 4);
  put(glm::value_ptr(sky.zenithColor), 3);
  put(glm::value_ptr(sky.horizonColor), 3);
  // A planet switched off counts as radius 0, just as Render() passes it to the shader.
  const float stars[3] = {sky.starDensity, sky.starBrightness, p.enabled ? p.angularRadius : 0.0f};
  put(stars, 3);
  put(glm::value_ptr(p.direction), 3);
  put(glm::value_ptr(p.sunDirection), 3);
  put(glm::value_ptr(p.oceanColor), 3);
  put(glm::value_ptr(p.landColor), 3);
  put(glm::value_ptr(p.cloudColor), 3);
  put(glm::value_ptr(p.atmosphereColor), 3);
  if (valid_ && key == key_) return false;
  if (key != key_) nextRow_ = 0;  // a render under way for another sky starts over
  // Stored before the sky is whole, so that the next call recognises the same sky and continues
  // it.
  key_ = key;
  valid_ = false;
  // With 1000 rows and `rows` = 300 the calls cover 0-300, 300-600, 600-900 and 900-1000; 0 or
  // less takes all that is left of the target, up to its top row.
  const int end = rows > 0 ? std::min(target.y, nextRow_ + rows) : target.y;
  Render(camera, sky, target, nextRow_, end);
  nextRow_ = end;
  if (nextRow_ >= target.y) {
    nextRow_ = 0;
    valid_ = true;
    ++renders_;
  }
  return true;
}

// Draws rows firstRow up to, not including, endRow. The uniforms are set anew for each strip, from
// inputs whose key is unchanged, so the strips fit together.
void GlesSky::Render(const CameraView& camera, const Sky& s, glm::ivec2 target, int firstRow, int endRow) {
  texture_.Bind(target);

  // Directions only: the sky is infinitely far, so the camera's position does not move it.
  const glm::mat3 rotation = glm::mat3_cast(glm::normalize(camera.rotation));
  const glm::mat4 proj = camera.Projection();
  // A perspective matrix holds 1 / tan(half the angle) on its diagonal, so the reciprocals give
  // the tangents.
  const glm::vec2 tanHalf(1.0f / proj[0][0], 1.0f / proj[1][1]);
  const float pixelAngle = 2.0f * tanHalf.y / static_cast<float>(target.y);
  // Ties the cells to pixels so that stars look equally large at any resolution: tanHalf.y = 1 and
  // 1000 rows give a pixel angle of 0.002 and round(90.9) = 91 cells, each about 5.5 pixels wide.
  const float starCells = std::round(0.2f / (1.1f * pixelAngle));

  sky_.Use();
  glUniformMatrix3fv(su_.cameraRotation, 1, GL_FALSE, glm::value_ptr(rotation));
  glUniform2f(su_.tanHalfFov, tanHalf.x, tanHalf.y);
  glUniform3fv(su_.zenith, 1, glm::value_ptr(s.zenithColor));
  glUniform3fv(su_.horizon, 1, glm::value_ptr(s.horizonColor));
  glUniform2f(su_.stars, std::clamp(s.starDensity, 0.0f, 1.0f), s.starBrightness);
  // The floor of 8 matters only for tiny targets, below about 80 rows when tanHalf.y is 1.
  glUniform1f(su_.starCells, std::max(starCells, 8.0f));
  const Planet& p = s.planet;
  glUniform4f(su_.planet, p.direction.x, p.direction.y, p.direction.z, p.enabled ? p.angularRadius : 0.0f);
  glUniform3fv(su_.planetSun, 1, glm::value_ptr(p.sunDirection));
  glUniform3fv(su_.ocean, 1, glm::value_ptr(p.oceanColor));
  glUniform3fv(su_.land, 1, glm::value_ptr(p.landColor));
  glUniform3fv(su_.cloud, 1, glm::value_ptr(p.cloudColor));
  glUniform3fv(su_.atmosphere, 1, glm::value_ptr(p.atmosphereColor));
  // The pass overwrites its pixels, so depth, blending and culling state left by earlier draws
  // must not affect it.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // The whole triangle is drawn for a strip too; the scissor keeps the other rows as they are, and
  // the rays stay those of a full render.
  const bool strip = firstRow > 0 || endRow < target.y;
  if (strip) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, firstRow, target.x, endRow - firstRow);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // glClear obeys the scissor, so leaving it on would limit the frame's clear to the strip.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Sets no uniforms, framebuffer or render state, so it leaves key_, valid_ and a render in strips
// untouched.
void GlesSky::WarmDraw() const {
  sky_.Use();
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

void GlesSky::Draw(FrameStats& stats) {
  if (!valid_) return;
  // Drawn after the opaque geometry at the far plane: pixels already covered fail the depth test.
  glEnable(GL_DEPTH_TEST);
  // The picture lies at depth 1, equal to the cleared depth, so it needs "less or equal" to show
  // at all.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  copy_->Draw(texture_.texture());
  ++stats.drawCalls;
  // Depth writes go back on because glClear skips the depth buffer while they are off. The other
  // state set here stays as it is for the next draw.
  glDepthMask(GL_TRUE);
}

}  // namespace engine::render
