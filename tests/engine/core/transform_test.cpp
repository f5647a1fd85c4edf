#include <gtest/gtest.h>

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
