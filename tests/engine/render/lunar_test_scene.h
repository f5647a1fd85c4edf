#pragma once
// A small stretch of lunar track for the window tests: regolith ground, lane lines, a few props, the
// chase camera of the game. Shared by the tests that look at real pixels.

#include <memory>
#include <vector>

#include "engine/render/draw_batch.h"
#include "engine/render/mesh.h"
#include "engine/render/scene_view.h"

namespace engine::render::testing {

struct LunarScene {
  SceneView view;
  std::vector<std::shared_ptr<const Mesh>> meshes;
  std::vector<std::shared_ptr<Material>> materials;
  std::vector<DrawItem> items;
  glm::vec3 litBoxCentre{0.0f};
  glm::vec3 litBoxSize{0.0f};
};

// The camera sits behind and above the runner's spot, looking down the track (+z).
LunarScene MakeLunarScene(glm::ivec2 size);

}  // namespace engine::render::testing
