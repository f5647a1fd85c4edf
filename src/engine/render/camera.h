#pragma once
// Camera: renders the scene from its object's world position and rotation (looking along the object's
// +z) every frame while enabled and shown. With several cameras, lower depth draws first and each one
// clears what came before. Screen points are pixels of the render target, origin bottom-left, y up; a
// screen point's z is the distance ahead of the camera along its forward axis (see camera_view.h).

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/camera_view.h"

namespace engine::render {

enum class CameraClear { Sky, SolidColor };

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClear clearFlags = CameraClear::Sky;
  glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};  // used when clearFlags is SolidColor
  int depth = 0;

  // The camera as plain data at its object's current world pose and the current target size.
  [[nodiscard]] CameraView View() const;
  [[nodiscard]] glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const {
    return View().ScreenToWorldPoint(screen);
  }
  [[nodiscard]] glm::vec3 WorldToScreenPoint(glm::vec3 world) const {
    return View().WorldToScreenPoint(world);
  }
  [[nodiscard]] Ray ScreenPointToRay(glm::vec2 screen) const { return View().ScreenPointToRay(screen); }

  // The enabled camera tagged "MainCamera", else the first enabled one; null when there is none.
  [[nodiscard]] static Camera* main();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::render
