/*
 * Checks how a pool hands out, hides and reuses scene objects. InsObject gives back a hidden
 * object of the chosen pool, moved to the asked place, and makes one from the template only when
 * none is hidden. DesObject hides an object but leaves it in the pool's list, so an object's
 * active flag is what marks it free or in use.
 */
#include "run/object_pool.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

// glm takes w first, so this is the identity rotation.
const glm::quat kNone(1.0f, 0.0f, 0.0f, 0.0f);

class ObjecPoolTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so pool 0 starts with a template and no objects.
  ObjecPoolTest() {
    engine::Log::SetEcho(false);
    pool = &engine.CreateObject("ObjecPool").AddComponent<run::ObjecPool>();
    // A coin set of two coins.
    pool->pools.push_back({{}, engine::Prefab("CoinSet", [](engine::GameObject& root) {
                             root.engine().CreateObject("Coin", &root);
                             root.engine().CreateObject("Coin", &root);
                           })});
  }
  engine::Engine engine;
  run::ObjecPool* pool = nullptr;
};

TEST_F(ObjecPoolTest, GrowsOnlyWhenEveryObjectIsInUse) {
  engine::GameObject& a = pool->InsObject(0, {1, 2, 3}, kNone);
  engine::GameObject& b = pool->InsObject(0, {0, 0, 0}, kNone);  // a is in use: a new one
  EXPECT_NE(&a, &b);
  EXPECT_EQ(pool->pools[0].pool.size(), 2u);
  EXPECT_EQ(a.transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(a.transform().parent(), nullptr);

  pool->DesObject(a);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_EQ(a.transform().position(), glm::vec3(1, 2, 3));  // stays where it is
  engine::GameObject& again = pool->InsObject(0, {0, 0, 70}, kNone);
  EXPECT_EQ(&again, &a);
  EXPECT_TRUE(a.activeSelf());
  EXPECT_EQ(a.transform().position(), glm::vec3(0, 0, 70));
  // Still 2: the third spawn took a's entry instead of adding one.
  EXPECT_EQ(pool->pools[0].pool.size(), 2u);
}

TEST_F(ObjecPoolTest, AReusedSetShowsItsCollectedPartsAgain) {
  engine::GameObject& set = pool->InsObject(0, {0, 0, 0}, kNone);
  set.transform().GetChild(0).gameObject().SetActive(false);  // a collected coin
  pool->DesObject(set);
  engine::GameObject& reused = pool->InsObject(0, {0, 0, 70}, kNone);
  // Stops here on a mismatch, because a newly made set would have its coins showing and the loop
  // would pass without testing reuse.
  ASSERT_EQ(&reused, &set);
  for (engine::Transform* coin : reused.transform().children()) EXPECT_TRUE(coin->gameObject().activeSelf());
}

TEST_F(ObjecPoolTest, HidingAHiddenObjectChangesNothing) {
  engine::GameObject& set = pool->InsObject(0, {0, 0, 0}, kNone);
  pool->DesObject(set);
  pool->DesObject(set);
  EXPECT_FALSE(set.activeSelf());
  EXPECT_EQ(&pool->InsObject(0, {0, 0, 0}, kNone), &set);
}

TEST_F(ObjecPoolTest, TwoSpawnsInOneFrameWithOneFreeObjectReuseItThenGrow) {
  engine::GameObject& first = pool->InsObject(0, {0, 0, 0}, kNone);
  pool->DesObject(first);
  EXPECT_EQ(&pool->InsObject(0, {0, 0, 0}, kNone), &first);
  // The line above put first back in use, so nothing is free and the list grows from 1 to 2.
  EXPECT_NE(&pool->InsObject(0, {0, 0, 0}, kNone), &first);
  EXPECT_EQ(pool->pools[0].pool.size(), 2u);
}

TEST_F(ObjecPoolTest, ObjectsPreFilledHiddenAreTakenFirst) {
  engine::GameObject& made = engine.Instantiate(pool->pools[0].templateobject);
  // Must be hidden: an active entry counts as in use and would be passed over.
  made.SetActive(false);
  pool->pools[0].pool.emplace_back(made);
  EXPECT_EQ(&pool->InsObject(0, {0, 0, 0}, kNone), &made);
}

TEST_F(ObjecPoolTest, AnUnknownPoolOrAPoolWithoutTemplateIsOutOfRange) {
  EXPECT_THROW((void)pool->InsObject(1, {0, 0, 0}, kNone), std::out_of_range);
  EXPECT_THROW((void)pool->InsObject(-1, {0, 0, 0}, kNone), std::out_of_range);
  // Index 1 now exists, so the next throw comes from the missing template, not the index.
  pool->pools.push_back({});
  EXPECT_THROW((void)pool->InsObject(1, {0, 0, 0}, kNone), std::out_of_range);
}

}  // namespace
