/*
 * Builds the view and projection matrices from plain camera data and converts points between
 * pixels and world; both conversions share Projection, so its limits on angle and planes apply to
 * each.
 */
#include "engine/render/camera_view.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

float CameraView::Aspect() const {
  return viewportSize.y > 0.0f ? viewportSize.x / viewportSize.y : 1.0f;
}

glm::mat4 CameraView::View() const {
  const glm::mat4 world =
      glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
  return glm::inverse(world);
}

glm::mat4 CameraView::Projection() const {
  const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
  const float nearZ = std::max(nearPlane, 1e-4f);
  // Keeps far beyond near, as equal planes would divide by zero in the projection: near 0.3 gives
  // a far of at least 0.3003.
  const float farZ = std::max(farPlane, nearZ * 1.001f);
  return glm::perspectiveLH_NO(fov, Aspect(), nearZ, farZ);
}

glm::vec3 CameraView::ScreenToWorldPoint(glm::vec3 screen) const {
  // Undo the projection of a point at depth 1 (independent of near and far), then scale to the depth.
  const glm::mat4 proj = Projection();
  const float ndcX = 2.0f * screen.x / std::max(viewportSize.x, 1.0f) - 1.0f;
  const float ndcY = 2.0f * screen.y / std::max(viewportSize.y, 1.0f) - 1.0f;
  // With 540 x 960 pixels and 60 degrees, screen (540, 480, 10) has ndc (1, 0), so x is about
  // 0.325 here and 3.25 units right at depth 10.
  const glm::vec3 camera(ndcX / proj[0][0], ndcY / proj[1][1], 1.0f);
  const glm::vec3 local = camera * screen.z;
  return position + glm::normalize(rotation) * local;
}

glm::vec3 CameraView::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec3 local = glm::inverse(glm::normalize(rotation)) * (world - position);
  const glm::mat4 proj = Projection();
  const float depth = local.z;
  // Avoids dividing by zero in the camera's own plane; the returned z is still the true depth.
  const float w = std::abs(depth) > 1e-12f ? depth : 1e-12f;
  const float ndcX = local.x * proj[0][0] / w;
  const float ndcY = local.y * proj[1][1] / w;
  return {(ndcX + 1.0f) * 0.5f * viewportSize.x, (ndcY + 1.0f) * 0.5f * viewportSize.y, depth};
}

Ray CameraView::ScreenPointToRay(glm::vec2 screen) const {
  const glm::vec3 far = ScreenToWorldPoint(glm::vec3(screen, 1.0f));
  return {position, glm::normalize(far - position)};
}

}  // namespace engine::render
