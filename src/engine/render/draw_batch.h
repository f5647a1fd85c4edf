#pragma once
// Grouping of a frame's 3D draws into batches: one instanced draw per run of equal mesh and material.
//
// Opaque draws are grouped by material, then mesh, whatever order they come in; the batches go near to
// far by their nearest instance (the distance of its bounds' centre from the camera) and the instances
// of a batch near to far, so the depth test turns hidden pixels away early. Transparent draws are
// sorted far to near (by the distance of their origin from the camera) and only neighbours in that
// order share a batch, so blending stays correct. Every renderer batches the same way, so the null
// renderer's counts are the counts the GLES renderer would have.

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::render {

// One mesh drawn once with its world matrix. The pointers only need to live until the draw call
// returns (the render system builds the list every frame).
struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  glm::mat4 model{1.0f};
};

struct DrawBatch {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  std::uint32_t firstInstance = 0;  // into DrawBatches::models
  std::uint32_t instanceCount = 0;
};

struct DrawBatches {
  std::vector<glm::mat4> models;  // instance matrices, batch after batch
  std::vector<DrawBatch> opaque;
  std::vector<DrawBatch> transparent;
};

// Items without mesh or material, or with an empty mesh, are skipped. `out` is reused to spare allocations.
void BuildBatches(std::span<const DrawItem> items, glm::vec3 cameraPosition, DrawBatches& out);

// The same, leaving out items whose bounding sphere lies wholly outside the view volume of
// `viewProjection` (rows behind the runner, props past the far plane). Returns how many were left out.
int BuildBatches(std::span<const DrawItem> items, glm::vec3 cameraPosition, const glm::mat4& viewProjection,
                 DrawBatches& out);

// True when the mesh's bounds, placed by `model`, may be seen through `viewProjection` (conservative).
[[nodiscard]] bool MayBeVisible(const Mesh& mesh, const glm::mat4& model, const glm::mat4& viewProjection);

}  // namespace engine::render
