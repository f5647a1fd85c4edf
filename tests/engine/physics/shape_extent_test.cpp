// The box of a body that only moved is made from its kept half size: it must be Bullet's own box, bit
// for bit, whatever the shape, margin, rotation and position.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/shape_extent.h"

namespace engine::physics {
namespace {

bool SameBits(const btVector3& a, const btVector3& b) {
  return std::memcmp(&a.x(), &b.x(), sizeof(btScalar)) == 0 && std::memcmp(&a.y(), &b.y(), sizeof(btScalar)) == 0 &&
         std::memcmp(&a.z(), &b.z(), sizeof(btScalar)) == 0;
}

TEST(ShapeExtent, TheBoxFromTheKeptHalfSizeIsBulletsOwnToTheBit) {
  std::mt19937 random(20261225);
  std::uniform_real_distribution<float> size(0.01f, 6.0f), unit(-1.0f, 1.0f), far(-300.0f, 300.0f);
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  for (int i = 0; i < 40; ++i) {
    auto box = std::make_unique<btBoxShape>(btVector3(size(random), size(random), size(random)));
    box->setMargin(std::min(0.04f, 0.25f * size(random)));  // as the world makes boxes
    shapes.push_back(std::move(box));
    shapes.push_back(std::make_unique<btSphereShape>(size(random)));
    shapes.push_back(std::make_unique<btCapsuleShape>(size(random), size(random)));
  }
  int compared = 0;
  for (const auto& shape : shapes) {
    for (int turn = 0; turn < 30; ++turn) {
      // Upright, a quarter turn, or any rotation: the track's parts are mostly the first two.
      btQuaternion q(0, 0, 0, 1);
      if (turn % 3 == 1) q = btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI * static_cast<float>(turn % 4));
      if (turn % 3 == 2) q = btQuaternion(unit(random), unit(random), unit(random), unit(random) + 1.5f).normalized();
      const btMatrix3x3 basis(q);
      const btVector3 half = BoxHalfSize(*shape, basis);
      for (int at = 0; at < 20; ++at) {
        const btVector3 position(far(random), unit(random) * 3.0f, far(random));
        btVector3 lo, hi, bulletLo, bulletHi;
        BoxAt(position, half, lo, hi);
        shape->getAabb(btTransform(basis, position), bulletLo, bulletHi);
        ASSERT_TRUE(SameBits(lo, bulletLo) && SameBits(hi, bulletHi))
            << "shape type " << shape->getShapeType() << " at " << position.x() << ", " << position.z();
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 120 * 30 * 20);
}

}  // namespace
}  // namespace engine::physics
