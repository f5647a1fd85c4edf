#pragma once
// A perspective camera as plain data, and conversions between screen and world.
//
// The camera looks along its local +z with +y up and +x to the right (the game's left-handed frame).
// Screen points are in pixels of the viewport, origin bottom-left, y growing upwards; their z is the
// depth in world units along the camera's forward axis (so z = 10 is a plane 10 units ahead).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::render {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

struct CameraView {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;  // vertical, in degrees
  float nearPlane = 0.3f;
  float farPlane = 1000.0f;
  glm::vec2 viewportSize{540.0f, 960.0f};  // pixels

  [[nodiscard]] glm::vec3 Forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
  [[nodiscard]] float Aspect() const;
  [[nodiscard]] glm::mat4 View() const;        // world to camera space
  [[nodiscard]] glm::mat4 Projection() const;  // camera space to clip space (OpenGL depth range)
  [[nodiscard]] glm::mat4 ViewProjection() const { return Projection() * View(); }

  [[nodiscard]] glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  [[nodiscard]] glm::vec3 WorldToScreenPoint(glm::vec3 world) const;  // z <= 0: behind the camera
  [[nodiscard]] Ray ScreenPointToRay(glm::vec2 screen) const;         // from the camera's position
};

}  // namespace engine::render
