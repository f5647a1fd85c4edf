#include "engine/render/gles_shaders.h"

namespace engine::render::gles {

const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Inverse transpose keeps normals perpendicular under the non-uniform scales props use.
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vWorld = world.xyz;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(#version 300 es
precision highp float;
uniform vec4 uBaseColor;
uniform vec3 uEmissive;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, 1 / (end - start), on (0 or 1)
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 albedo = uBaseColor * vColor * texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uToLight), 0.0);
  vec3 color = albedo.rgb * (uAmbient + uLightColor * diffuse) + uEmissive;
  float fog = uFog.z * clamp((distance(vWorld, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), albedo.a);
}
)";

const char* const kSkyVertex = R"(#version 300 es
uniform mat3 uCameraRotation;  // camera axes in world space
uniform vec2 uTanHalfFov;      // horizontal, vertical
out vec3 vDirection;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  // The unnormalised view ray is affine in screen position, so interpolating it is exact.
  vDirection = uCameraRotation * vec3(p * uTanHalfFov, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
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

vec3 Stars(vec3 dir) {
  vec3 cell = floor(dir * uStarCells);
  float h = Hash(cell);
  if (h > uStars.x * 0.08) return vec3(0.0);
  vec3 centre = (cell + 0.3 + 0.4 * vec3(Hash(cell + 1.3), Hash(cell + 2.7), Hash(cell + 5.1))) / uStarCells;
  float d = length(normalize(centre) - dir) * uStarCells;
  float size = 0.12 + 0.18 * Hash(cell + 7.7);
  float glow = smoothstep(size, 0.0, d);
  float warmth = Hash(cell + 9.1);
  vec3 tint = mix(vec3(0.75, 0.85, 1.0), vec3(1.0, 0.92, 0.8), warmth);
  return tint * glow * (0.5 + 0.5 * Hash(cell + 3.3)) * uStars.y;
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

const char* const kLayerVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kLayerFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace engine::render::gles
