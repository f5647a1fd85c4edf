// The broadphase has room for a fixed number of bodies: past it the world refuses with a clear error
// (Bullet itself would write past its arrays) and stays whole, answering queries and taking bodies again
// once some leave.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/physics/collision_world.h"

namespace engine::physics {
namespace {

TEST(BodyLimit, AFullWorldRefusesTheNextBodyAndWorksOnWhenOneLeaves) {
  CollisionWorld world;
  std::vector<BodyId> ids;
  auto sphereAt = [](int i) {
    BodyDesc d;
    d.shape = Shape::Sphere(0.4f);
    d.pose.position = {static_cast<float>(i % 64), 0.0f, static_cast<float>(i / 64)};
    return d;
  };
  for (int i = 0;; ++i) {
    try {
      ids.push_back(world.Add(sphereAt(i)));
    } catch (const std::length_error&) {
      break;
    }
    ASSERT_LT(i, 100000) << "no limit reached";
  }
  EXPECT_EQ(ids.size(), 4095u);
  EXPECT_TRUE(world.RayCast({5.0f, 5.0f, 3.0f}, {0, -1, 0}, 10.0f).has_value());

  world.SetActive(ids[10], false);
  world.SetActive(ids[10], true);  // back into the room it left
  EXPECT_THROW(world.Add(sphereAt(0)), std::length_error);

  world.Remove(ids.back());
  ids.pop_back();
  world.SetActive(ids[20], false);
  BodyDesc apart = sphereAt(0);
  apart.pose.position = {200.0f, 0.0f, 0.0f};
  BodyId late = kNoBody;
  ASSERT_NO_THROW(world.Add(sphereAt(1)));
  ASSERT_NO_THROW(late = world.Add(apart));
  EXPECT_THROW(world.SetActive(ids[20], true), std::length_error);
  const auto hit = world.RayCast({200.0f, 5.0f, 0.0f}, {0, -1, 0}, 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, late);
}

}  // namespace
}  // namespace engine::physics
