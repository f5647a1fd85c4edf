#pragma once
// Everything about a frame's 3D scene that is not a draw: camera, light, fog, sky.
//
// Defaults are the lunar night of the game: a low sun from the side, dim blue ambient, a black-blue sky
// with stars and the Earth low over the horizon ahead, fog that melts the track's far end into it.

#include <glm/glm.hpp>

#include "engine/render/camera_view.h"

namespace engine::render {

struct DirectionalLight {
  glm::vec3 direction = glm::normalize(glm::vec3(-0.5f, -0.75f, 0.45f));  // the way the light travels
  glm::vec3 color{0.92f, 0.90f, 0.86f};
  float intensity = 1.0f;
  glm::vec3 ambient{0.17f, 0.18f, 0.24f};  // added to every lit surface
};

struct Fog {
  bool enabled = true;
  glm::vec3 color{0.10f, 0.12f, 0.18f};  // match the sky's horizon so the far end fades into it
  float start = 35.0f;                   // distance from the camera where fog begins
  float end = 95.0f;                     // distance where only fog is left
};

struct Planet {
  bool enabled = true;
  glm::vec3 direction = glm::normalize(glm::vec3(0.2f, 0.1f, 1.0f));       // from the viewer, in world space
  float angularRadius = 0.07f;                                             // radians
  glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.8f, 0.3f, -0.5f));  // lights its day side
  glm::vec3 oceanColor{0.12f, 0.32f, 0.75f};
  glm::vec3 landColor{0.25f, 0.50f, 0.22f};
  glm::vec3 cloudColor{0.95f, 0.96f, 1.0f};
  glm::vec3 atmosphereColor{0.45f, 0.65f, 1.0f};
};

struct Sky {
  bool enabled = true;  // off: the frame is cleared to SceneView::clearColor instead
  glm::vec3 zenithColor{0.005f, 0.008f, 0.025f};
  glm::vec3 horizonColor{0.10f, 0.12f, 0.18f};
  float starDensity = 0.6f;  // 0 none .. 1 dense
  float starBrightness = 1.0f;
  Planet planet;
};

struct SceneView {
  CameraView camera;
  glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  DirectionalLight light;
  Fog fog;
  Sky sky;
};

}  // namespace engine::render
