/*
 * Computes bounds and tints for mesh data, and turns that data into a shared mesh with its own id.
 */
#include "engine/render/mesh.h"

#include <atomic>
#include <cassert>

namespace engine::render {

Bounds MeshData::ComputeBounds() const {
  // front() on an empty vector is undefined, so no vertices give default bounds.
  if (vertices.empty()) return {};
  Bounds b{vertices.front().position, vertices.front().position};
  for (const Vertex& v : vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  return b;
}

void MeshData::Tint(const glm::vec4& color) {
  for (Vertex& v : vertices) v.color *= color;
}

std::shared_ptr<const Mesh> Mesh::Create(MeshData data) {
  static std::atomic<std::uint64_t> next_id{1};
  assert(data.indices.size() % 3 == 0 && "a mesh is a list of triangles");
#ifndef NDEBUG
  for (std::uint32_t i : data.indices) assert(i < data.vertices.size() && "index past the last vertex");
#endif
  std::shared_ptr<Mesh> mesh(new Mesh());
  mesh->data_ = std::move(data);
  // Reads data_, since `data` has just been moved from.
  mesh->bounds_ = mesh->data_.ComputeBounds();
  // Atomic, so meshes created on different threads get different ids; relaxed order is enough for
  // that.
  mesh->id_ = next_id.fetch_add(1, std::memory_order_relaxed);
  mesh->self_ = mesh;
  return mesh;
}

}  // namespace engine::render
