#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <glm/gtc/epsilon.hpp>

#include "engine_fixture.h"

namespace {
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }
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
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChainChangeIsSeen,
    ::testing::Values(
        ChainChange{"TopMoves", [](auto& top, auto&, auto&, auto&) { top.Translate({0, 0, -5}); }},
        ChainChange{"TopTurns", [](auto& top, auto&, auto&, auto&) { top.Rotate({0, 1, 0}, 90); }},
        ChainChange{"MiddleScales", [](auto&, auto& middle, auto&, auto&) { middle.SetLocalScale(glm::vec3(2)); }},
        ChainChange{"MiddleTurnsByEuler",
                    [](auto&, auto& middle, auto&, auto&) { middle.SetLocalEulerAngles({90, 0, 0}); }},
        ChainChange{"LeafMovesInWorld", [](auto&, auto&, auto& leaf, auto&) { leaf.SetPosition({4, 4, 4}); }},
        ChainChange{"MiddleTakenToAnotherParent",
                    [](auto&, auto& middle, auto&, auto& elsewhere) { middle.SetParent(&elsewhere, false); }},
        ChainChange{"LeafLeavesItsParent", [](auto&, auto&, auto& leaf, auto&) { leaf.SetParent(nullptr, false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, AStampStaysWhileOnlyOtherObjectsMove) {
  engine::GameObject& row = engine.CreateObject("row");
  engine::GameObject& part = engine.CreateObject("part", &row);
  engine::GameObject& other = engine.CreateObject("other");
  const std::uint64_t stamp = part.transform().worldStamp();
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
}
