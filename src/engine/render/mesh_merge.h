#pragma once
// Merging meshes into one: each part placed by its own transform and tinted by its own colour, so a
// whole prop (a rover, the astronaut's helmet) is one mesh and costs one draw.

#include <glm/gtc/quaternion.hpp>
#include <span>

#include "engine/render/mesh.h"

namespace engine::render {

struct MeshPart {
  const MeshData* mesh = nullptr;  // not owned; must outlive the merge call
  glm::mat4 transform{1.0f};       // part space to merged space
  glm::vec4 color{1.0f};           // multiplies the part's vertex colours
};

// Positions go through the transform, normals through its inverse transpose (renormalised); a
// mirroring transform (negative determinant) reverses the triangles so they keep facing outwards.
[[nodiscard]] MeshData MergeMeshes(std::span<const MeshPart> parts);

// Translation, then rotation, then scale, as a part transform.
[[nodiscard]] glm::mat4 PartTransform(glm::vec3 position, glm::quat rotation = glm::quat(1, 0, 0, 0),
                                      glm::vec3 scale = glm::vec3(1.0f));

// Accumulates parts one call at a time; the geometry is copied in at each Add.
class MeshBuilder {
 public:
  MeshBuilder& Add(const MeshData& part, const glm::mat4& transform = glm::mat4(1.0f),
                   const glm::vec4& color = glm::vec4(1.0f));
  [[nodiscard]] const MeshData& Data() const { return data_; }
  [[nodiscard]] MeshData Take() { return std::move(data_); }

 private:
  MeshData data_;
};

}  // namespace engine::render
