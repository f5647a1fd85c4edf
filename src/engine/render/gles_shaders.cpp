/*
 * Holds GLSL text and joins pieces of it into whole shaders. Strings that open with a version line
 * compile as they stand; the others are pieces that go through Source(), defines first, since the
 * preprocessor reads from the top down. The two mesh bodies change their inputs, outputs and
 * lighting with the defines put before them, so one pair of texts serves several programs.
 */
#include "engine/render/gles_shaders.h"

namespace engine::render::gles {

// Nothing is put between the parts, so a define has to end with its own line break or the next
// part would join its line.
std::string Source(std::initializer_list<std::string_view> parts) {
  std::string text = "#version 300 es\n";
  for (std::string_view p : parts) text += p;
  return text;
}

// The long edge from (3, -1) to (-1, 3) passes through (1, 1), so the visible square from -1 to 1
// lies wholly inside the triangle.
const char* const kFullScreenTriangle = R"(
// One triangle over the whole target: corners (-1, -1), (3, -1) and (-1, 3), picked by the vertex
// index, so a full-screen pass needs no vertex buffer.
vec2 FullScreenCorner() {
  return vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
}
)";

// z equal to w gives depth 1, the same as a depth buffer cleared to 1, so the test has to be
// GL_LEQUAL: GL_LESS would reject every pixel.
const char* const kPictureVertex = R"(
void main() {
  gl_Position = vec4(FullScreenCorner(), 1.0, 1.0);
}
)";

// The version directive has to stand on the first line, hence no line break after the opening
// bracket. Pixel centres lie at halves, so 10.5 truncates to texel 10 and no filtering takes
// place.
const char* const kPictureFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
  fragColor = texelFetch(uPicture, ivec2(gl_FragCoord.xy), 0);
}
)";

const char* const kTexturedDefine = "#define TEXTURED 1\n";

// Both stages need it or neither: it swaps vNormal for vLight, and a fragment input without a
// matching vertex output does not link.
const char* const kVertexLitDefine = "#define VERTEX_LIT 1\n";

// The per-pixel build hands on the normal unnormalised, because interpolation changes its length
// and the fragment shader normalises it anyway. uToLight must have length 1 for the dot product to
// be the cosine.
const char* const kMeshVertex = R"(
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
#ifdef VERTEX_LIT
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vLight;
#else
out vec3 vNormal;
#endif
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Inverse transpose keeps normals perpendicular under the non-uniform scales props use.
  vec3 normal = transpose(inverse(mat3(model))) * aNormal;
#ifdef VERTEX_LIT
  vLight = uAmbient + uLightColor * max(dot(normalize(normal), uToLight), 0.0);
#else
  vNormal = normal;
#endif
  vWorld = world.xyz;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// Fog example: start 50 and end 150 give uFog = (50, 0.01, 1), so a point 100 away is mixed half
// and half with the fog colour. The 0.6 in the rim term lets the rim light reach past the side
// facing it, down to a dot product of -0.6.
const char* const kMeshFragment = R"(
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
uniform vec3 uRim;           // the material's rim colour; black for most
uniform vec3 uRimDirection;  // towards the rim light (the planet)
in vec3 vWorld;
#ifdef VERTEX_LIT
in vec3 vLight;  // ambient and diffuse light, the same at every pixel of a flat face
#else
in vec3 vNormal;
#endif
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 albedo = uBaseColor * vColor * texture(uTexture, vUv);
#else
  vec4 albedo = uBaseColor * vColor;  // untextured materials skip the fetch: a software rasteriser's dearest step
#endif
#ifdef VERTEX_LIT
  vec3 color = albedo.rgb * vLight + uEmissive;
#else
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uToLight), 0.0);
  vec3 color = albedo.rgb * (uAmbient + uLightColor * diffuse) + uEmissive;
  if (uRim != vec3(0.0)) {
    // Brightest where the surface turns away from the camera and towards the rim light.
    float edge = 1.0 - clamp(dot(n, normalize(uCameraPosition - vWorld)), 0.0, 1.0);
    color += uRim * edge * edge * clamp(dot(n, uRimDirection) + 0.6, 0.0, 1.0);
  }
#endif
  float fog = uFog.z * clamp((distance(vWorld, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), albedo.a);
}
)";

// Pixels to clip space: x = 200 on a target 800 wide gives 200 / 800 * 2 - 1 = -0.5. y needs no
// flip, as both spaces grow upwards.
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

const char* const kLayerPlainFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

}  // namespace engine::render::gles
