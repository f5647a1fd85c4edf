/*
 * Bakes parts into a single triangle list, for a whole span or one at a time through the builder.
 * Both routes run Append, which copies a part's vertices into the output with transform and colour
 * applied, then its indices shifted to match. The sources are left untouched.
 */
#include "engine/render/mesh_merge.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {
namespace {

void Append(MeshData& out, const MeshData& part, const glm::mat4& transform, const glm::vec4& color) {
  // Part indices count from zero, so they shift by the vertices already present: with 4 in the
  // output, index 2 becomes 6. This must be read before the loop below adds more.
  const auto base = static_cast<std::uint32_t>(out.vertices.size());
  // The inverse transpose keeps normals perpendicular under uneven scale: with x scaled by 2, (1,
  // 1, 0) becomes (0.5, 1, 0) before renormalising.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (const Vertex& v : part.vertices) {
    Vertex w = v;
    w.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
    const glm::vec3 n = normalMatrix * v.normal;
    const float len = glm::length(n);
    // A zero-length result has no direction, so the source normal is kept rather than dividing by
    // zero.
    w.normal = len > 0.0f ? n / len : v.normal;
    w.color = v.color * color;
    out.vertices.push_back(w);
  }
  // A scale such as (-1, 1, 1) gives determinant -1 and flips the winding; swapping two corners
  // flips it back.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  // Written as t + 2 < size so that an empty list does not wrap the unsigned subtraction; leftover
  // indices short of a triangle are dropped.
  for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
    const std::uint32_t a = part.indices[t];
    const std::uint32_t b = part.indices[t + 1];
    const std::uint32_t c = part.indices[t + 2];
    if (mirrored) {
      out.indices.insert(out.indices.end(), {base + a, base + c, base + b});
    } else {
      out.indices.insert(out.indices.end(), {base + a, base + b, base + c});
    }
  }
}

}  // namespace

MeshData MergeMeshes(std::span<const MeshPart> parts) {
  MeshData out;
  for (const MeshPart& p : parts) {
    if (p.mesh != nullptr) Append(out, *p.mesh, p.transform, p.color);
  }
  return out;
}

glm::mat4 PartTransform(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
  // The rightmost factor acts first: (1, 0, 0) scaled by 2, turned 90 degrees about y and moved by
  // (5, 0, 0) lands at (5, 0, -2).
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
         glm::scale(glm::mat4(1.0f), scale);
}

MeshBuilder& MeshBuilder::Add(const MeshData& part, const glm::mat4& transform, const glm::vec4& color) {
  Append(data_, part, transform, color);
  return *this;
}

}  // namespace engine::render
