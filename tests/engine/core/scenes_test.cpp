/*
 * Loads scenes whose builders are coroutines and checks when the old scene gives way to the new
 * one. A background load builds its objects out of sight and swaps only once activation is
 * allowed, whereas LoadScene swaps at the end of the frame.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

class Survivor : public engine::Behaviour {
 public:
  void Awake() override { engine::DontDestroyOnLoad(gameObject()); }
};

// Builds in four reported steps, as a real scene builder does between batches of objects.
engine::SceneBuild BuildLevel(engine::Engine& e) {
  for (int part = 0; part < 4; ++part) {
    e.CreateObject("part" + std::to_string(part)).SetTag("Part");
    co_yield (part + 1) / 4.0f;
  }
}

// Yields no progress; co_return alone makes it a coroutine, as a SceneBuild has to be.
engine::SceneBuild BuildBoot(engine::Engine& e) {
  e.CreateObject("Profile").AddComponent<Survivor>();
  e.CreateObject("Title");
  co_return;
}

}  // namespace

TEST_F(EngineTest, BackgroundLoadReportsProgressHoldsAtNinetyAndSparesSurvivors) {
  engine.RegisterScene("Boot", BuildBoot);
  engine.RegisterScene("Level", BuildLevel);
  ASSERT_TRUE(engine.LoadSceneNow("Boot"));
  engine::Ref<engine::GameObject> profile(engine.Find("Profile"));
  engine::Ref<engine::GameObject> title(engine.Find("Title"));
  ASSERT_TRUE(profile && title);

  auto load = engine.LoadSceneAsync("Level");
  ASSERT_TRUE(load);
  std::vector<float> progress;
  // Eight frames are more than the four build steps need, so the last readings show the load
  // holding.
  for (int i = 0; i < 8; ++i) {
    Step();
    progress.push_back(load->progress());
  }
  // The first step yields 0.25, and building fills only the first 0.9 of the bar: 0.25 * 0.9 =
  // 0.225.
  EXPECT_FLOAT_EQ(progress[0], 0.225f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(engine.FindWithTag("Part"), nullptr);  // not found before activation
  EXPECT_EQ(engine.currentSceneName(), "Boot");

  load->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(engine.currentSceneName(), "Level");
  EXPECT_TRUE(profile);
  EXPECT_FALSE(title);
  EXPECT_EQ(engine.FindGameObjectsWithTag("Part").size(), 4u);
}

TEST_F(EngineTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
  engine.RegisterScene("Boot", BuildBoot);
  engine.RegisterScene("Level", BuildLevel);
  ASSERT_TRUE(engine.LoadSceneNow("Level"));
  engine.LoadScene("Boot");
  // The request alone changes nothing yet; the old scene can be found until the Step.
  EXPECT_NE(engine.Find("part0"), nullptr);
  Step();
  EXPECT_EQ(engine.Find("part0"), nullptr);
  EXPECT_NE(engine.Find("Title"), nullptr);
  EXPECT_FALSE(engine.LoadSceneNow("Nowhere"));
  EXPECT_TRUE(engine::Log::Contains("Nowhere"));
}
