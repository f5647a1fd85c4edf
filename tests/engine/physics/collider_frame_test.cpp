// A collider's solid follows every turn and scale of its transform chain, to the bit of what the
// transforms themselves say, however often it is placed in between.

#include <cstring>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/placement.h"

namespace engine {
namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A box whose body the test can look up in the collision world.
class WatchedBox : public BoxCollider {
 public:
  using BoxCollider::BoxCollider;
  using Collider::body;
};

class ColliderFrameTest : public testing::Test {
 protected:
  ColliderFrameTest() {
    Log::SetEcho(false);
    // A chain of six: top, five below it, the box on the lowest, off-centre.
    for (int i = 0; i < 6; ++i) {
      GameObject& o = engine.CreateObject("Level" + std::to_string(i));
      if (!chain.empty()) o.transform().SetParent(chain.back(), false);
      o.transform().SetLocalPosition({0.5f * static_cast<float>(i), 1.0f, -2.0f});
      chain.push_back(&o.transform());
    }
    box = &chain.back()->gameObject().AddComponent<WatchedBox>(glm::vec3(1.0f, 2.0f, 3.0f),
                                                                glm::vec3(0.25f, 0.0f, 0.5f));
  }

  // What the transforms say now, placed as the box places itself.
  physics::Placement Expected() const {
    const Transform& t = *chain.back();
    return physics::PlaceBox({t.TransformPoint(box->center()), t.rotation(), t.lossyScale()}, box->size());
  }

  void ExpectPlacedAsTheTransformsSay(const char* after) const {
    for (int twice = 0; twice < 2; ++twice) {
      const physics::Placement got = box->Place();
      const physics::Placement want = Expected();
      EXPECT_TRUE(SameBits(got.pose.position, want.pose.position)) << after;
      EXPECT_TRUE(SameBits(got.pose.rotation, want.pose.rotation)) << after;
      EXPECT_TRUE(SameBits(got.shape.halfExtents, want.shape.halfExtents)) << after;
    }
  }

  Engine engine;
  std::vector<Transform*> chain;
  WatchedBox* box = nullptr;
};

TEST_F(ColliderFrameTest, FollowsEveryTurnAndScaleOfTheChain) {
  const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 2, 3)));
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"nothing", [] {}},
      {"the top slides", [&] { chain[0]->SetLocalPosition({3, 0, 9}); }},
      {"its own turn", [&] { chain[5]->SetLocalRotation(turn); }},
      {"the parent turns", [&] { chain[4]->SetLocalRotation(turn * turn); }},
      {"the top turns (beyond what is kept)", [&] { chain[0]->SetLocalRotation(turn); }},
      {"a middle level scales", [&] { chain[2]->SetLocalScale({2, 0.5f, 1}); }},
      {"its own mirrored scale", [&] { chain[5]->SetLocalScale({-1, 1, 3}); }},
      {"the parent turns back", [&] { chain[4]->SetLocalRotation(glm::quat(1, 0, 0, 0)); }},
      {"the chain shortens to two", [&] { chain[5]->SetParent(chain[0], false); }},
      {"the new parent turns", [&] { chain[0]->SetLocalRotation(glm::conjugate(turn)); }},
      {"the new parent scales", [&] { chain[0]->SetLocalScale({1.5f, 1.5f, 1.5f}); }},
      {"to the top level", [&] { chain[5]->SetParent(nullptr, false); }},
      {"back under a turned, scaled level", [&] { chain[5]->SetParent(chain[2], false); }},
      {"that level turns", [&] { chain[2]->SetLocalRotation(turn); }},
  };
  for (const auto& c : changes) {
    c.change();
    ExpectPlacedAsTheTransformsSay(c.what);
  }
}

// The body in the collision world, synced after runs of slides with a turn, a scale, a new size or a new
// centre now and then: where and how the transforms say, to the bit, whether it was placed whole or
// only carried along.
TEST_F(ColliderFrameTest, ItsBodyIsWhereTheTransformsSayAfterEverySync) {
  PhysicsWorld& physics = PhysicsWorld::Of(engine);
  ASSERT_EQ(physics.takingPartCount(), 1u);
  const physics::CollisionWorld& world = physics.collisionWorld();
  const glm::quat turn = glm::angleAxis(glm::radians(25.0f), glm::normalize(glm::vec3(0, 1, 0.5f)));
  for (int step = 0; step < 400; ++step) {
    Transform& t = *chain[static_cast<std::size_t>(step * 7 % 6)];
    switch (step % 23) {
      case 5: t.SetLocalRotation(t.localRotation() * turn); break;
      case 11: t.SetLocalScale(t.localScale() * glm::vec3(1.0f, -1.25f, 0.8f)); break;
      case 17: box->SetSize(box->size() + glm::vec3(0.1f, 0.0f, -0.05f)); break;
      case 20: box->SetCenter(box->center() + glm::vec3(0.0f, 0.05f, 0.1f)); break;
      default: {  // a row slides, sometimes dipping a little
        const float dip = -0.01f * static_cast<float>(step % 4);
        chain[static_cast<std::size_t>(step % 3)]->Translate({0.0f, dip, -0.35f});
        break;
      }
    }
    if (step % 4 == 3) continue;  // some changes pile up before a sync
    physics.SyncTransforms();
    const physics::Placement want = Expected();
    const physics::Pose& pose = world.PoseOf(box->body());
    ASSERT_TRUE(SameBits(pose.position, want.pose.position)) << "step " << step;
    ASSERT_TRUE(SameBits(pose.rotation, want.pose.rotation)) << "step " << step;
    ASSERT_TRUE(SameBits(world.ShapeOf(box->body()).halfExtents, want.shape.halfExtents)) << "step " << step;
  }
}

}  // namespace
}  // namespace engine
