#pragma once
// The lunar horizon that the screens between runs stand on: a camera, the low sun and a plain of
// regolith under the starry sky with the Earth (the renderer's sky). Each screen says where it looks.
//
//   scenes::BuildLunarHorizon(e, {.cameraPosition = {0, 2.4f, -7}, .cameraAngles = {8, 0, 0}});

#include <glm/glm.hpp>

#include "engine/core/engine.h"

namespace scenes {

struct HorizonView {
  glm::vec3 cameraPosition{0.0f, 2.4f, -7.0f};
  glm::vec3 cameraAngles{8.0f, 0.0f, 0.0f};  // degrees: pitch down, yaw right, roll
  glm::vec3 sunAngles{35.0f, -25.0f, 0.0f};
  glm::vec2 groundSize{60.0f, 120.0f};       // centred 40 units ahead
  glm::ivec2 groundCells{4, 8};
  glm::vec4 groundColour{0.42f, 0.42f, 0.44f, 1.0f};
};

struct LunarHorizon {
  engine::GameObject& camera;
  engine::GameObject& sun;
  engine::GameObject& ground;
};

// Makes "Main Camera" (tagged "MainCamera", 55° field of view), "Sun" and "Ground"; returns them
// (a scene being built cannot find its objects yet).
LunarHorizon BuildLunarHorizon(engine::Engine& e, const HorizonView& view);

}  // namespace scenes
