#pragma once
// Mesh data: triangle lists with per-vertex position, normal, texture coordinate and colour.
//
// MeshData is plain geometry that anyone can build and edit (the shape generators in mesh_shapes.h make
// it). A Mesh wraps finished MeshData for drawing: it is shared (create it with Mesh::Create) and
// immutable, and each renderer uploads it on first use and releases its GPU copy once the last
// std::shared_ptr to it is gone. Meshes need no renderer to exist, so headless runs build them too.
//
// Conventions, shared with the rest of the renderer:
// - Coordinates are the game's: x right, y up, z forward (left-handed, as the track is laid out).
// - A triangle (a, b, c) faces the side that cross(b - a, c - a) points to; vertex normals agree with
//   it. Back faces are culled.
// - Texture coordinate (0, 0) is the first pixel of a texture's buffer, its top-left corner.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine::render {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};  // multiplied with the material's base colour
};

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  [[nodiscard]] std::size_t TriangleCount() const { return indices.size() / 3; }
  [[nodiscard]] Bounds ComputeBounds() const;  // all zero for an empty mesh
  // Multiplies every vertex colour by this colour (tinting a part before merging).
  void Tint(const glm::vec4& color);
};

class Mesh {
 public:
  // Takes the geometry; indices must refer to existing vertices (asserted).
  [[nodiscard]] static std::shared_ptr<const Mesh> Create(MeshData data);

  [[nodiscard]] const MeshData& Data() const { return data_; }
  [[nodiscard]] const Bounds& LocalBounds() const { return bounds_; }
  // Unique for the life of the process; renderers key their GPU copies by it.
  [[nodiscard]] std::uint64_t Id() const { return id_; }
  // Null when this mesh is not owned by a std::shared_ptr (it always is when made by Create).
  [[nodiscard]] std::weak_ptr<const Mesh> Weak() const { return self_; }

 private:
  Mesh() = default;
  MeshData data_;
  Bounds bounds_;
  std::uint64_t id_ = 0;
  std::weak_ptr<const Mesh> self_;
};

}  // namespace engine::render
