#pragma once
// GLSL ES 3.00 sources of the GLES renderer's programs: lit meshes and the 2D layer (the sky's are in
// gles_sky.cpp), and the pieces programs share.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::render::gles {

// "#version 300 es" and then the parts, in order: defines, shared snippets, a shader's body.
[[nodiscard]] std::string Source(std::initializer_list<std::string_view> parts);

// A vertex-shader function, FullScreenCorner(): the clip-space corner of one triangle covering the
// target, for a draw of three vertices with no vertex buffer.
extern const char* const kFullScreenTriangle;

// A picture copied to the target pixel for pixel: a vertex body for Source() after kFullScreenTriangle
// (at the far plane, so a depth test lets it through only where nothing is drawn) and the fragment
// shader, which reads the sampler uPicture at the pixel's own position.
extern const char* const kPictureVertex;
extern const char* const kPictureFragment;

// Put before kMeshFragment for materials with a texture; without it the fragment shader samples none.
extern const char* const kTexturedDefine;

// Put before both mesh shaders for a flat-shaded mesh (each triangle's corners share their normal):
// the light is worked out at the corners, which gives every pixel of a face the same as working it out
// there, for less work per pixel. Such a build has no rim light, which needs the normal at the pixel.
extern const char* const kVertexLitDefine;

// Mesh attributes: 0 position, 1 normal, 2 uv, 3 colour, 4..7 the instance's model matrix columns.
extern const char* const kMeshVertex;  // a body, like kMeshFragment
extern const char* const kMeshFragment;  // a body: build it with Source(), with or without the defines
// 2D attributes: 0 position in pixels, 1 uv, 2 colour.
extern const char* const kLayerVertex;
extern const char* const kLayerFragment;
extern const char* const kLayerPlainFragment;  // the same for untextured quads

}  // namespace engine::render::gles
