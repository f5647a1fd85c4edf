#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine_fixture.h"

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (engine::Ease e : {engine::Ease::Default, engine::Ease::Linear, engine::Ease::OutQuad, engine::Ease::OutQuint,
                         engine::Ease::InOutQuint, engine::Ease::OutBack, engine::Ease::InOutBack, engine::Ease::InBack,
                         engine::Ease::InOutElastic, engine::Ease::OutBounce, engine::Ease::OutCirc}) {
    EXPECT_EQ(engine::Evaluate(e, 0.0f), 0.0f) << static_cast<int>(e);
    EXPECT_EQ(engine::Evaluate(e, 1.0f), 1.0f) << static_cast<int>(e);
    // Continuous near the ends: no jump onto the end values.
    EXPECT_NEAR(engine::Evaluate(e, 1e-5f), 0.0f, 0.01f) << static_cast<int>(e);
    EXPECT_NEAR(engine::Evaluate(e, 1.0f - 1e-5f), 1.0f, 0.01f) << static_cast<int>(e);
  }
  EXPECT_GT(engine::Evaluate(engine::Ease::OutBack, 0.7f), 1.0f);  // overshoots
  EXPECT_NEAR(engine::Evaluate(engine::Ease::InOutQuint, 0.5f), 0.5f, 1e-6f);
}

TEST_F(EngineTest, MoveReachesItsEndAfterTheDelayAndCompletesOnce) {
  engine::GameObject& ship = engine.CreateObject("Ship");
  ship.transform().SetPosition({0, 0, 0});
  int completions = 0;
  engine::tween::Move(ship, {13, 2, -10}, 0.7f).SetDelay(1.5f).OnComplete([&] { ++completions; });
  Step(74);  // 1.48 s: still waiting
  EXPECT_EQ(ship.transform().position(), glm::vec3(0));
  Step(40);
  EXPECT_EQ(ship.transform().position(), glm::vec3(13, 2, -10));
  Step(10);
  EXPECT_EQ(completions, 1);
}

TEST_F(EngineTest, PunchShakesAndEndsExactlyAtItsStart) {
  engine::GameObject& cam = engine.CreateObject("Camera");
  const glm::vec3 start(0.25f, 5.5f, -7.125f);
  cam.transform().SetPosition(start);
  engine::tween::PunchPosition(cam, {1, 1, 0}, 2.5f, 10, 1.0f);
  float furthest = 0;
  for (int i = 0; i < 160; ++i) {  // 2.67 s
    engine.Frame(1.0f / 60.0f);
    furthest = std::max(furthest, glm::length(cam.transform().position() - start));
  }
  EXPECT_GT(furthest, 0.5f);
  EXPECT_EQ(cam.transform().position(), start);
}

TEST_F(EngineTest, TweenOfADestroyedTargetDiesQuietly) {
  engine::GameObject& o = engine.CreateObject("o");
  bool completed = false;
  engine::tween::Scale(o, glm::vec3(3), 1.0f).OnComplete([&] { completed = true; });
  Step();
  engine.Destroy(o);
  Step(60);
  EXPECT_FALSE(completed);
  EXPECT_EQ(engine.Service<engine::Tweens>().activeCount(), 0u);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(EngineTest, TweensRunOnScaledTime) {
  engine::GameObject& o = engine.CreateObject("o");
  float value = 0;
  engine::tween::Value(o, 0, 1, 1.0f, [&](float v) { value = v; }).SetEase(engine::Ease::Linear);
  engine::Time::SetTimeScale(0.1f);
  Step(250);  // 5 s real, 0.5 s scaled
  EXPECT_NEAR(value, 0.5f, 0.01f);
}
