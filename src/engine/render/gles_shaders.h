#pragma once
// GLSL ES 3.00 sources of the GLES renderer's programs: lit meshes and the 2D layer (the sky's are in
// gles_sky.cpp).

namespace engine::render::gles {

// Mesh attributes: 0 position, 1 normal, 2 uv, 3 colour, 4..7 the instance's model matrix columns.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// 2D attributes: 0 position in pixels, 1 uv, 2 colour.
extern const char* const kLayerVertex;
extern const char* const kLayerFragment;

}  // namespace engine::render::gles
