#pragma once
// Procedural low-poly shapes, centred on the origin, in the conventions of mesh.h.
//
// Closed shapes (box, cylinder, sphere, capsule) are watertight once coincident positions are welded:
// seams and hard edges duplicate vertices only to carry their own normal or texture coordinate.
// Plane and disc are one-sided surfaces facing +y. Counts below the stated minimum are raised to it.

#include "engine/render/mesh.h"

namespace engine::render {

// Box with flat faces; each face maps the whole texture.
[[nodiscard]] MeshData MakeBox(glm::vec3 size = glm::vec3(1.0f));

// Cylinder along y with flat caps; segments >= 3. Smooth sides blend normals around; flat sides give
// each segment its own face normal (the faceted low-poly look).
[[nodiscard]] MeshData MakeCylinder(float radius = 0.5f, float height = 1.0f, int segments = 16,
                                    bool smooth = true);

// UV sphere; segments (around y) >= 3, rings (pole to pole) >= 2.
[[nodiscard]] MeshData MakeSphere(float radius = 0.5f, int segments = 16, int rings = 10);

// Capsule along y: total height (clamped to at least 2 * radius), two hemispheres and a band between.
// rings counts latitude steps pole to pole and is rounded up to an even number >= 2.
[[nodiscard]] MeshData MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 16,
                                   int rings = 8);

// Plane in xz facing +y; size.x along x, size.y along z; cells >= 1 per side. v = 0 at the far (+z) edge.
[[nodiscard]] MeshData MakePlane(glm::vec2 size = glm::vec2(1.0f), int cellsX = 1, int cellsZ = 1);

// Disc in xz facing +y; segments >= 3. Texture mapped flat, its centre at the disc's centre.
[[nodiscard]] MeshData MakeDisc(float radius = 0.5f, int segments = 24);

}  // namespace engine::render
