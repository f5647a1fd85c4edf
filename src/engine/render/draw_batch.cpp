#include "engine/render/draw_batch.h"

#include <algorithm>
#include <array>
#include <functional>

namespace engine::render {
namespace {

struct Keyed {
  const DrawItem* item;
  float order;  // squared distance from the camera: of the origin (transparent), of the bounds' centre (opaque)
  std::uint32_t index;  // submission order: ties keep it, as a stable sort would
};

// Appends runs of equal mesh and material; `nearest` gets each new batch's first key (the nearest
// instance's, for the opaque list sorted near to far within a batch).
void Emit(std::vector<Keyed>& keyed, DrawBatches& out, std::vector<DrawBatch>& batches,
          std::vector<float>* nearest) {
  for (const Keyed& k : keyed) {
    const DrawItem& it = *k.item;
    if (batches.empty() || batches.back().mesh != it.mesh || batches.back().material != it.material) {
      batches.push_back({it.mesh, it.material, static_cast<std::uint32_t>(out.models.size()), 0});
      if (nearest != nullptr) nearest->push_back(k.order);
    }
    out.models.push_back(it.model);
    ++batches.back().instanceCount;
  }
}

// Opaque batches near to far, by their nearest instance: a GPU that tests depth before shading then
// turns hidden pixels away without running their fragment shader, and the depth test gives the same
// picture in any order. Ties keep the material and mesh order, so the output stays deterministic.
void OrderNearToFar(std::vector<DrawBatch>& batches, const std::vector<float>& nearest) {
  static thread_local std::vector<std::uint32_t> order;
  static thread_local std::vector<DrawBatch> sorted;
  order.resize(batches.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&nearest](std::uint32_t a, std::uint32_t b) {
    return nearest[a] != nearest[b] ? nearest[a] < nearest[b] : a < b;
  });
  sorted.clear();
  for (const std::uint32_t i : order) sorted.push_back(batches[i]);
  std::copy(sorted.begin(), sorted.end(), batches.begin());
}

// Gribb and Hartmann: the six clip planes read off the rows of the view-projection matrix, normalised
// so a point's signed distance is in world units.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& vp) {
  const glm::vec4 r0(vp[0][0], vp[1][0], vp[2][0], vp[3][0]);
  const glm::vec4 r1(vp[0][1], vp[1][1], vp[2][1], vp[3][1]);
  const glm::vec4 r2(vp[0][2], vp[1][2], vp[2][2], vp[3][2]);
  const glm::vec4 r3(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
  std::array<glm::vec4, 6> planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  return planes;
}

bool SphereInside(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, float radius) {
  for (const glm::vec4& p : planes) {
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  }
  return true;
}

// The centre and radius of a sphere around the mesh's bounds placed by `model` (conservative).
struct Sphere {
  glm::vec3 centre;
  float radius;
};

Sphere BoundingSphere(const Mesh& mesh, const glm::mat4& model) {
  const Bounds& b = mesh.LocalBounds();
  const float scale = std::max(
      {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
  return {glm::vec3(model * glm::vec4((b.min + b.max) * 0.5f, 1.0f)), glm::length(b.max - b.min) * 0.5f * scale};
}

bool MayBeVisible(const std::array<glm::vec4, 6>& planes, const Sphere& s) {
  return SphereInside(planes, s.centre, s.radius);
}

void Build(std::span<const DrawItem> items, glm::vec3 cameraPosition, const std::array<glm::vec4, 6>* planes,
           DrawBatches& out, int& culled) {
  out.models.clear();
  out.opaque.clear();
  out.transparent.clear();
  // Kept from frame to frame (per thread: renderers may live on several), so batching allocates
  // nothing once the lists have grown; std::sort with the submission order as the last key sorts as
  // stably as std::stable_sort without the buffer that one takes.
  static thread_local std::vector<Keyed> opaque;
  static thread_local std::vector<Keyed> transparent;
  opaque.clear();
  transparent.clear();
  std::uint32_t index = 0;
  for (const DrawItem& it : items) {
    ++index;
    if (it.mesh == nullptr || it.material == nullptr || it.mesh->Data().indices.empty()) continue;
    const Sphere sphere = BoundingSphere(*it.mesh, it.model);
    if (planes != nullptr && !MayBeVisible(*planes, sphere)) {
      ++culled;
      continue;
    }
    if (it.material->transparent) {
      const glm::vec3 d = glm::vec3(it.model[3]) - cameraPosition;
      transparent.push_back({&it, glm::dot(d, d), index});
    } else {
      const glm::vec3 d = sphere.centre - cameraPosition;
      opaque.push_back({&it, glm::dot(d, d), index});
    }
  }
  // Instances of a batch go near to far, equals in submission order (deterministic output).
  std::sort(opaque.begin(), opaque.end(), [](const Keyed& a, const Keyed& b) {
    if (a.item->material != b.item->material)
      return std::less<const Material*>{}(a.item->material, b.item->material);
    if (a.item->mesh->Id() != b.item->mesh->Id()) return a.item->mesh->Id() < b.item->mesh->Id();
    if (a.order != b.order) return a.order < b.order;
    return a.index < b.index;
  });
  std::sort(transparent.begin(), transparent.end(), [](const Keyed& a, const Keyed& b) {
    return a.order != b.order ? a.order > b.order : a.index < b.index;
  });
  static thread_local std::vector<float> nearest;
  nearest.clear();
  Emit(opaque, out, out.opaque, &nearest);
  OrderNearToFar(out.opaque, nearest);
  Emit(transparent, out, out.transparent, nullptr);
}

}  // namespace

void BuildBatches(std::span<const DrawItem> items, glm::vec3 cameraPosition, DrawBatches& out) {
  int culled = 0;
  Build(items, cameraPosition, nullptr, out, culled);
}

int BuildBatches(std::span<const DrawItem> items, glm::vec3 cameraPosition, const glm::mat4& viewProjection,
                 DrawBatches& out) {
  const auto planes = FrustumPlanes(viewProjection);
  int culled = 0;
  Build(items, cameraPosition, &planes, out, culled);
  return culled;
}

bool MayBeVisible(const Mesh& mesh, const glm::mat4& model, const glm::mat4& viewProjection) {
  return MayBeVisible(FrustumPlanes(viewProjection), BoundingSphere(mesh, model));
}

}  // namespace engine::render
