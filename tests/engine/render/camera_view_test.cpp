// Screen and world conversions: round trips over a table of cameras and points, and the orientation
// the game relies on (lane x = -3.5 is on the left, up is up, z is depth ahead).

#include "engine/render/camera_view.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine::render {
namespace {

// Compares each axis separately against an absolute tolerance. The checks are non-fatal, so one
// bad point reports every axis that is off.
void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

struct CameraCase {
  std::string name;
  CameraView camera;
};

// GoogleTest prints a failing parameter through this operator, so the message shows the case name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const CameraCase& c) {
  return os << c.name;
}

// The far plane is fixed at 500, just beyond the deepest screen point used below (499).
CameraView Make(glm::vec3 position, glm::quat rotation, float fov, glm::vec2 viewport,
                float nearPlane = 0.3f) {
  CameraView c;
  c.position = position;
  c.rotation = rotation;
  c.fieldOfView = fov;
  c.viewportSize = viewport;
  c.nearPlane = nearPlane;
  c.farPlane = 500.0f;
  return c;
}

// Angles are in degrees, about x, y and z. Positive pitch turns +z towards -y, so it looks down:
// Euler(15, 0, 0) tilts the view 15 degrees below level.
glm::quat Euler(float pitch, float yaw, float roll) {
  return glm::quat(glm::radians(glm::vec3(pitch, yaw, roll)));
}

class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraRoundTrip, ScreenToWorldToScreen) {
  const CameraView& cam = GetParam().camera;
  const glm::vec2 size = cam.viewportSize;
  // x and y are pixels and z is depth. The conversions must not clip: one point is off screen, and
  // depth 0.3 lies before the near plane of 1.0 in NarrowHighDpi.
  const glm::vec3 screens[] = {
      {0.0f, 0.0f, 1.0f},
      {size.x, size.y, 1.0f},
      {size.x * 0.5f, size.y * 0.5f, 10.0f},
      {12.5f, size.y - 3.0f, 0.3f},
      {size.x * 0.25f, 700.0f, 75.0f},
      {-40.0f, size.y + 60.0f, 20.0f},  // off screen
      {size.x * 0.9f, 1.0f, 499.0f},
  };
  // The tolerance grows with depth: about 0.01 at depth 1, about 0.11 at depth 499.
  for (const glm::vec3& s : screens) {
    const glm::vec3 world = cam.ScreenToWorldPoint(s);
    // Floats hold about a hundredth of a pixel at these distances; depth keeps its relative precision.
    ExpectNear(cam.WorldToScreenPoint(world), s, 0.01f + 2e-4f * s.z, "screen point round trip");
  }
}

TEST_P(CameraRoundTrip, WorldToScreenToWorld) {
  const CameraView& cam = GetParam().camera;
  const glm::vec3 ahead = cam.position + cam.Forward() * 8.0f;
  // Offsets in the camera's own frame, so every point is in front of it whatever its pose.
  const glm::vec3 worlds[] = {
      ahead, ahead + cam.rotation * glm::vec3(3.5f, 0, 0), ahead + cam.rotation * glm::vec3(-3.5f, 1, 2),
      ahead + cam.rotation * glm::vec3(0, -2, 60), cam.position + cam.Forward() * 0.5f};
  for (const glm::vec3& w : worlds) {
    const glm::vec3 s = cam.WorldToScreenPoint(w);
    // The way back is only meaningful for a point in front of the camera, so a depth of zero or
    // less ends the test here.
    ASSERT_GT(s.z, 0.0f);
    // The allowed error is 0.001 up to depth 1 and relative beyond it, so the point 68 units ahead
    // may be off by 0.068.
    ExpectNear(cam.ScreenToWorldPoint(s), w, 1e-3f * std::max(1.0f, s.z), "world point round trip");
  }
}

TEST_P(CameraRoundTrip, ScreenDepthIsDistanceAlongForward) {
  const CameraView& cam = GetParam().camera;
  const glm::vec3 centre = cam.ScreenToWorldPoint({cam.viewportSize * 0.5f, 12.0f});
  ExpectNear(centre, cam.position + cam.Forward() * 12.0f, 1e-3f, "screen centre");
  // A corner tells depth from distance along the ray: with 60 degrees on 540 x 960 the corner
  // point is about 14.4 from the camera, yet its depth is still 12.
  const glm::vec3 corner = cam.ScreenToWorldPoint({0.0f, 0.0f, 12.0f});
  EXPECT_NEAR(glm::dot(corner - cam.position, cam.Forward()), 12.0f, 1e-3f);
}

TEST_P(CameraRoundTrip, RayPassesThroughThePoint) {
  const CameraView& cam = GetParam().camera;
  const glm::vec2 s(cam.viewportSize.x * 0.3f, cam.viewportSize.y * 0.8f);
  const Ray ray = cam.ScreenPointToRay(s);
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  const glm::vec3 p = cam.ScreenToWorldPoint({s, 30.0f});
  // Projecting p onto the ray gives its nearest point there, so the check below measures how far p
  // is off the line, wherever on it the origin sits. This needs the unit direction checked above.
  const float along = glm::dot(p - ray.origin, ray.direction);
  ExpectNear(ray.origin + ray.direction * along, p, 1e-3f, "point on the ray");
}

// glm::quat takes w first, so (1, 0, 0, 0) is no rotation. The case names become test names and
// must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraRoundTrip,
    ::testing::Values(CameraCase{"Identity", Make({0, 0, 0}, glm::quat(1, 0, 0, 0), 60.0f, {540, 960})},
                      CameraCase{"RunnerChaseCamera", Make({0, 6, -9}, Euler(20, 0, 0), 60.0f, {540, 960})},
                      CameraCase{"Landscape", Make({3, 1, 2}, Euler(-10, 35, 0), 45.0f, {1920, 1080})},
                      CameraCase{"RolledWide", Make({-5, 2, 40}, Euler(5, -120, 15), 100.0f, {720, 1280})},
                      CameraCase{"NarrowHighDpi",
                                 Make({0, 50, 0}, Euler(89, 0, 0), 10.0f, {1080, 1920}, 1.0f)}),
    [](const ::testing::TestParamInfo<CameraCase>& info) { return info.param.name; });

TEST(CameraOrientation, LeftLaneIsOnTheLeftAndUpIsUp) {
  // The game's chase camera: behind the runner, looking down the track towards +z.
  const CameraView cam = Make({0, 5, -8}, Euler(15, 0, 0), 60.0f, {540, 960});
  const glm::vec3 left = cam.WorldToScreenPoint({-3.5f, 0, 10});
  const glm::vec3 middle = cam.WorldToScreenPoint({0, 0, 10});
  const glm::vec3 right = cam.WorldToScreenPoint({3.5f, 0, 10});
  EXPECT_LT(left.x, middle.x);
  EXPECT_LT(middle.x, right.x);
  // Without yaw or roll, x = 0 falls on the middle column: 540 / 2 = 270.
  EXPECT_NEAR(middle.x, 270.0f, 1e-3f);
  EXPECT_GT(cam.WorldToScreenPoint({0, 3, 10}).y, middle.y);
  EXPECT_GT(cam.WorldToScreenPoint({0, 0, 60}).y, middle.y);  // far down the track is higher on screen
  EXPECT_LT(cam.WorldToScreenPoint({0, 0, -20}).z, 0.0f);     // behind the camera
}

TEST(CameraOrientation, ProjectionAgreesWithConversion) {
  const CameraView cam = Make({1, 2, 3}, Euler(10, 20, 0), 70.0f, {800, 600});
  const glm::vec3 world(2, 1, 15);
  const glm::vec4 clip = cam.ViewProjection() * glm::vec4(world, 1.0f);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  const glm::vec3 s = cam.WorldToScreenPoint(world);
  // Normalised coordinates run from -1 to 1, so adding 1 and scaling by half the 800 x 600
  // viewport gives pixels.
  EXPECT_NEAR((ndc.x + 1.0f) * 400.0f, s.x, 1e-2f);
  EXPECT_NEAR((ndc.y + 1.0f) * 300.0f, s.y, 1e-2f);
  EXPECT_GT(clip.w, 0.0f);
  EXPECT_GT(clip.z / clip.w, -1.0f);
  EXPECT_LT(clip.z / clip.w, 1.0f);
}

}  // namespace
}  // namespace engine::render
