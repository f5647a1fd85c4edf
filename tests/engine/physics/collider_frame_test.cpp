// A collider's solid follows every turn and scale of its transform chain, to the bit of what the
// transforms themselves say, however often it is placed in between.

#include <cstring>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/placement.h"

namespace engine {
namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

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
    box = &chain.back()->gameObject().AddComponent<BoxCollider>(glm::vec3(1.0f, 2.0f, 3.0f),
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
  BoxCollider* box = nullptr;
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

}  // namespace
}  // namespace engine
