#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine_fixture.h"

namespace {
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

// A transform's local matrix with the numbers the engine writes out for it (rotation columns scaled,
// position last): the factors of the whole product the kept matrices are checked against.
glm::mat4 WrittenOut(const engine::Transform& t) {
  glm::mat4 m = glm::mat4_cast(t.localRotation());
  m[0] *= t.localScale().x;
  m[1] *= t.localScale().y;
  m[2] *= t.localScale().z;
  m[3] = glm::vec4(t.localPosition(), 1.0f);
  return m;
}
}  // namespace

TEST_F(EngineTest, WorldAndLocalPosesFollowTheParent) {
  engine::GameObject& parent = engine.CreateObject("parent");
  engine::GameObject& child = engine.CreateObject("child", &parent);
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().Rotate({0, 1, 0}, 90);
  parent.transform().SetLocalScale(glm::vec3(2));
  child.transform().SetLocalPosition({0, 0, 1});

  EXPECT_TRUE(Near(child.transform().position(), {12, 0, 0}));  // +z turned to +x, doubled
  EXPECT_TRUE(Near(parent.transform().forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(child.transform().lossyScale(), glm::vec3(2)));

  child.transform().SetPosition({10, 4, 0});
  EXPECT_TRUE(Near(child.transform().localPosition(), {0, 2, 0}));

  child.transform().SetParent(nullptr);  // keeps its world pose
  EXPECT_TRUE(Near(child.transform().position(), {10, 4, 0}));
  EXPECT_TRUE(Near(child.transform().lossyScale(), glm::vec3(2)));
  EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(EngineTest, ReparentingUpdatesTheShownStateAndRefusesCycles) {
  engine::GameObject& hidden = engine.CreateObject("hidden");
  hidden.SetActive(false);
  engine::GameObject& o = engine.CreateObject("o");
  engine::GameObject& child = engine.CreateObject("child", &o);
  o.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  hidden.transform().SetParent(&child.transform());  // would make a cycle: refused
  EXPECT_EQ(hidden.transform().parent(), nullptr);
  EXPECT_EQ(o.transform().Find("child"), &child.transform());
}

// The world matrix is kept between reads: every change along the parent chain must be seen by the next
// read, and the world stamp must move exactly when the world placement may have.
struct ChainChange {
  const char* name;
  void (*change)(engine::Transform& top, engine::Transform& middle, engine::Transform& leaf,
                 engine::Transform& elsewhere);
  bool turns;  // the leaf's world rotation or scale may have changed, not only its position
};

class ChainChangeIsSeen : public EngineTest, public ::testing::WithParamInterface<ChainChange> {};

TEST_P(ChainChangeIsSeen, ByTheLeafsNextRead) {
  engine::GameObject& top = engine.CreateObject("top");
  engine::GameObject& middle = engine.CreateObject("middle", &top);
  engine::GameObject& leaf = engine.CreateObject("leaf", &middle);
  engine::GameObject& elsewhere = engine.CreateObject("elsewhere");
  top.transform().SetPosition({1, 0, 0});
  middle.transform().SetLocalPosition({0, 2, 0});
  leaf.transform().SetLocalPosition({0, 0, 3});
  elsewhere.transform().SetPosition({0, 0, 10});

  const glm::vec3 before = leaf.transform().position();
  const std::uint64_t stamp = leaf.transform().worldStamp();
  const std::uint64_t turnStamp = leaf.transform().turnStamp();
  EXPECT_EQ(leaf.transform().worldStamp(), stamp);  // nothing changed in between

  GetParam().change(top.transform(), middle.transform(), leaf.transform(), elsewhere.transform());

  // What the kept matrix says must be what the chain says now, computed afresh from the local values.
  glm::mat4 fresh = leaf.transform().localMatrix();
  for (const engine::Transform* p = leaf.transform().parent(); p != nullptr; p = p->parent())
    fresh = p->localMatrix() * fresh;
  const glm::vec3 after = leaf.transform().position();
  EXPECT_TRUE(Near(after, glm::vec3(fresh[3]))) << GetParam().name;
  EXPECT_TRUE(Near(glm::vec3(leaf.transform().localToWorldMatrix()[3]), glm::vec3(fresh[3]))) << GetParam().name;
  EXPECT_FALSE(Near(after, before)) << GetParam().name;
  EXPECT_NE(leaf.transform().worldStamp(), stamp) << GetParam().name;
  EXPECT_EQ(leaf.transform().turnStamp() != turnStamp, GetParam().turns) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChainChangeIsSeen,
    ::testing::Values(
        ChainChange{"TopMoves", [](auto& top, auto&, auto&, auto&) { top.Translate({0, 0, -5}); }, false},
        ChainChange{"TopTurns", [](auto& top, auto&, auto&, auto&) { top.Rotate({0, 1, 0}, 90); }, true},
        ChainChange{"MiddleScales", [](auto&, auto& middle, auto&, auto&) { middle.SetLocalScale(glm::vec3(2)); },
                    true},
        ChainChange{"MiddleTurnsByEuler",
                    [](auto&, auto& middle, auto&, auto&) { middle.SetLocalEulerAngles({90, 0, 0}); }, true},
        ChainChange{"LeafMovesInWorld", [](auto&, auto&, auto& leaf, auto&) { leaf.SetPosition({4, 4, 4}); },
                    false},
        ChainChange{"MiddleTakenToAnotherParent",
                    [](auto&, auto& middle, auto&, auto& elsewhere) { middle.SetParent(&elsewhere, false); },
                    true},
        ChainChange{"LeafLeavesItsParent", [](auto&, auto&, auto& leaf, auto&) { leaf.SetParent(nullptr, false); },
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// The kept matrices (a transform's local turn, the world turn of a chain that only moved) must give what
// the whole product gives, to the bit, signed zeros included: a walk of moves, turns, scales (negative
// ones too) and re-parentings over a four-level chain, every matrix checked after every change.
TEST_F(EngineTest, KeptMatricesAreTheWholeProductToTheBit) {
  std::vector<engine::Transform*> chain;
  engine::GameObject* parent = nullptr;
  for (const char* name : {"a", "b", "c", "d"}) {
    engine::GameObject& o = engine.CreateObject(name, parent);
    chain.push_back(&o.transform());
    parent = &o;
  }
  engine::Transform& elsewhere = engine.CreateObject("elsewhere").transform();
  elsewhere.SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)));
  auto local = [](const engine::Transform& t) {  // translation × rotation × scale, from scratch
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
  };
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  const float turns[] = {0.0f, 90.0f, 180.0f, -90.0f, 37.5f};
  const glm::vec3 axes[] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {1, 1, 0}};
  const float values[] = {0.0f, -0.0f, 1.0f, -2.5f, 3.25f, 70.0f, -20.0f};
  int checked = 0;
  for (int step = 0; step < 3000; ++step) {
    engine::Transform& t = *chain[next(4)];
    switch (next(6)) {
      case 0:
      case 1:  // the common case: a row slides
        t.Translate({0.0f, 0.0f, -0.37f * static_cast<float>(1 + next(3))});
        break;
      case 2:
        t.SetLocalPosition({values[next(7)], values[next(7)], values[next(7)]});
        break;
      case 3:
        t.SetLocalRotation(glm::angleAxis(glm::radians(turns[next(5)]), glm::normalize(axes[next(4)])));
        break;
      case 4:
        t.SetLocalScale(
            {next(4) == 0 ? -1.0f : 1.0f, next(3) == 0 ? 2.0f : 1.0f, next(5) == 0 ? -0.5f : 1.0f});
        break;
      default:
        if (&t != chain[0]) t.SetParent(next(2) == 0 ? &elsewhere : chain[0], next(2) == 0);
        break;
    }
    if (next(3) == 0) continue;  // some changes pile up unread
    for (const engine::Transform* leaf : chain) {
      std::vector<const engine::Transform*> down;  // from the top to the leaf, as the product goes
      for (const engine::Transform* p = leaf; p != nullptr; p = p->parent()) down.insert(down.begin(), p);
      glm::mat4 fresh = WrittenOut(*down[0]);
      for (std::size_t i = 1; i < down.size(); ++i) fresh = fresh * WrittenOut(*down[i]);
      ASSERT_EQ(std::memcmp(&fresh, &leaf->localToWorldMatrix(), sizeof fresh), 0) << "step " << step;
      const glm::mat4 m = leaf->localMatrix(), w = WrittenOut(*leaf), trs = local(*leaf);
      ASSERT_EQ(std::memcmp(&m, &w, sizeof m), 0) << "step " << step;
      for (int c = 0; c < 4; ++c) ASSERT_TRUE(glm::all(glm::epsilonEqual(m[c], trs[c], 1e-5f)));
      ++checked;
    }
  }
  EXPECT_GT(checked, 5000);
}

TEST_F(EngineTest, AStampStaysWhileOnlyOtherObjectsMove) {
  engine::GameObject& row = engine.CreateObject("row");
  engine::GameObject& part = engine.CreateObject("part", &row);
  engine::GameObject& other = engine.CreateObject("other");
  const std::uint64_t stamp = part.transform().worldStamp();
  const std::uint64_t turnStamp = part.transform().turnStamp();
  other.transform().Translate({0, 0, -1});
  other.transform().SetLocalScale(glm::vec3(3));
  EXPECT_EQ(part.transform().worldStamp(), stamp);
  // Two changes between two reads are one change to a reader.
  row.transform().Translate({0, 0, -1});
  row.transform().Translate({0, 0, -1});
  const std::uint64_t moved = part.transform().worldStamp();
  EXPECT_NE(moved, stamp);
  EXPECT_TRUE(Near(part.transform().position(), {0, 0, -2}));
  EXPECT_EQ(part.transform().worldStamp(), moved);
  EXPECT_EQ(part.transform().turnStamp(), turnStamp) << "the row only slid";
}

// A move adds the parent's translation times a zero to the turn columns, which can flip a zero's sign
// there: a grandchild's kept sums must follow. Mirrors and half turns make the signed zeros.
TEST_F(EngineTest, AMoveThatFlipsAZerosSignInTheTurnReachesTheGrandchild) {
  engine::Transform& top = engine.CreateObject("top").transform();
  engine::Transform& middle = engine.CreateObject("middle", &top.gameObject()).transform();
  engine::Transform& leaf = engine.CreateObject("leaf", &middle.gameObject()).transform();
  auto mirror = [](int bits) {
    return glm::vec3(bits & 1 ? -1.0f : 1.0f, bits & 2 ? -1.0f : 1.0f, bits & 4 ? -1.0f : 1.0f);
  };
  const glm::quat halfTurns[] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  const glm::vec3 places[] = {{1, 1, 1}, {-1, -1, -1}, {1, -1, 1}, {-1, 1, -1}};
  int differing = 0;
  for (int topScale = 0; topScale < 8; ++topScale) {
    for (int middleScale = 0; middleScale < 8; ++middleScale) {
      for (const glm::quat& topTurn : halfTurns) {
        for (const glm::quat& middleTurn : halfTurns) {
          top.SetLocalScale(mirror(topScale));
          top.SetLocalRotation(topTurn);
          middle.SetLocalScale(mirror(middleScale));
          middle.SetLocalRotation(middleTurn);
          for (const glm::vec3& place : places) {
            top.SetLocalPosition(place);  // only moves: the kept sums below stay unless a zero flips
            const glm::mat4 fresh = WrittenOut(top) * WrittenOut(middle) * WrittenOut(leaf);
            if (std::memcmp(&fresh, &leaf.localToWorldMatrix(), sizeof fresh) != 0) ++differing;
          }
        }
      }
    }
  }
  EXPECT_EQ(differing, 0);
}
