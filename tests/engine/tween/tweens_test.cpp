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

// The curves the lobby's departure and windows name, by their values.
TEST(Easing, OutQuintDeceleratesAsTheFifthPower) {
  for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) EXPECT_NEAR(engine::Evaluate(engine::Ease::OutQuint, t), 1 - std::pow(1 - t, 5.0f), 1e-6f) << t;
  EXPECT_NEAR(engine::Evaluate(engine::Ease::OutQuint, 0.5f), 0.96875f, 1e-6f);
}

TEST(Easing, InOutElasticIsPointSymmetricAndOvershootsAtBothEnds) {
  float lowest = 0, highest = 1;
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    const float v = engine::Evaluate(engine::Ease::InOutElastic, t);
    EXPECT_NEAR(v, 1.0f - engine::Evaluate(engine::Ease::InOutElastic, 1.0f - t), 1e-4f) << t;
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_NEAR(engine::Evaluate(engine::Ease::InOutElastic, 0.5f), 0.5f, 1e-5f);
  // A wind-up below the start before it leaves, a swing past the end before it settles: about a tenth.
  EXPECT_LT(lowest, -0.05f);
  EXPECT_GT(lowest, -0.2f);
  EXPECT_GT(highest, 1.05f);
  EXPECT_LT(highest, 1.2f);
  // Flat at the far ends: the group stays put for the first fifth and arrives for the last.
  EXPECT_NEAR(engine::Evaluate(engine::Ease::InOutElastic, 0.15f), 0.0f, 0.01f);
  EXPECT_NEAR(engine::Evaluate(engine::Ease::InOutElastic, 0.85f), 1.0f, 0.01f);
}

// The punch's shape, sampled along its axis: the swings, their directions and their decay.
struct PunchCase {
  int vibrato;
  float elasticity;
};

class PunchCurve : public EngineTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchCurve, SwingsAlternateAndDecayToTheStart) {
  const auto [vibrato, elasticity] = GetParam();
  engine::GameObject& cam = engine.CreateObject("Camera");
  const glm::vec3 start(2.0f, 3.0f, -8.0f);
  cam.transform().SetPosition(start);
  const glm::vec3 punch(1.0f, 1.0f, 0.0f);
  constexpr float kSeconds = 2.5f;
  engine::tween::PunchPosition(cam, punch, kSeconds, vibrato, elasticity);
  // Signed reach along the punch, per swing (a swing ends where the offset crosses zero).
  std::vector<float> swings;
  float reach = 0;
  constexpr int kFrames = 2500;  // 1 ms frames
  for (int i = 0; i < kFrames + 5; ++i) {
    engine.Frame(kSeconds / kFrames);
    const glm::vec3 offset = cam.transform().position() - start;
    EXPECT_NEAR(offset.z, 0.0f, 1e-6f);
    EXPECT_NEAR(offset.x, offset.y, 1e-5f) << "it moves along the punch only";
    const float along = offset.x;
    if (reach != 0 && (along == 0 || (along > 0) != (reach > 0))) {
      swings.push_back(reach);
      reach = 0;
    }
    if (std::abs(along) > std::abs(reach)) reach = along;
  }
  if (reach != 0) swings.push_back(reach);
  EXPECT_EQ(cam.transform().position(), start);

  const int expected = elasticity > 0 ? vibrato : (vibrato + 1) / 2;  // without elasticity only the outward ones
  ASSERT_EQ(static_cast<int>(swings.size()), expected);
  EXPECT_GT(swings[0], 0.8f) << "the first swing goes nearly the whole punch along it";
  for (size_t i = 1; i < swings.size(); ++i) {
    if (elasticity > 0) {
      EXPECT_EQ(swings[i] > 0, i % 2 == 0) << "alternating, swing " << i;
    }
    EXPECT_LT(std::abs(swings[i]), std::abs(swings[i - 1]) / (elasticity > 0 ? elasticity : 1.0f) + 1e-4f)
        << "decaying, swing " << i;
  }
  if (elasticity > 0 && vibrato >= 2) {
    // The first back swing, relative to the decay from the first swing out.
    const float envelope = swings[0] * (1.0f - 1.5f / static_cast<float>(vibrato)) / (1.0f - 0.5f / static_cast<float>(vibrato));
    EXPECT_NEAR(-swings[1], elasticity * envelope, 0.03f);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PunchCurve,
                         ::testing::Values(PunchCase{10, 1.0f}, PunchCase{10, 0.5f}, PunchCase{4, 1.0f},
                                           PunchCase{5, 0.0f}),
                         [](const auto& info) {
                           return std::to_string(info.param.vibrato) + "Vibrations" +
                                  std::to_string(static_cast<int>(info.param.elasticity * 100)) + "PercentElastic";
                         });

// An end value that the interpolation from the start cannot reach in float (1 + (0.2 - 1) is not 0.2)
// is still where every kind of tween ends.
TEST_F(EngineTest, EveryTweenEndsOnItsEndValueExactlyWhateverTheRounding) {
  engine::GameObject& o = engine.CreateObject("o");
  o.transform().SetLocalScale(glm::vec3(1.0f));
  o.transform().SetPosition(glm::vec3(1.0f));
  float value = 1.0f;
  engine::tween::Scale(o, glm::vec3(0.2f, 0.2f, 0.0f), 0.2f).SetEase(engine::Ease::InOutQuint);
  engine::tween::Move(o, glm::vec3(0.2f, 0.7f, 0.1f), 0.2f);
  engine::tween::Value(o, 1.0f, 0.2f, 0.2f, [&](float v) { value = v; }).SetEase(engine::Ease::OutBack);
  Step(11);
  EXPECT_EQ(o.transform().localScale(), glm::vec3(0.2f, 0.2f, 0.0f));
  EXPECT_EQ(o.transform().position(), glm::vec3(0.2f, 0.7f, 0.1f));
  EXPECT_EQ(value, 0.2f);
}

// Finished tweens' states are taken again for new ones, but never one a handle still holds: the old
// handle keeps seeing its tween finished, and stopping it stops nothing else.
TEST_F(EngineTest, AHandleToAFinishedTweenNeverReachesALaterOne) {
  engine::GameObject& ship = engine.CreateObject("Ship");
  engine::TweenHandle old = engine::tween::Move(ship, {1, 0, 0}, 0.1f);
  Step(10);
  ASSERT_FALSE(old.active());
  int completions = 0;
  for (std::size_t round = 0; round < 3 * engine::Tweens::kPreparedStates; ++round) {
    engine::tween::Scale(ship, glm::vec3(2.0f), 0.05f).OnComplete([&] { ++completions; });
    if (round % 7 == 0) Step(4);  // some finish, and their states are free for the next ones
    EXPECT_FALSE(old.active());
    old.Kill();
  }
  Step(4);
  EXPECT_EQ(completions, static_cast<int>(3 * engine::Tweens::kPreparedStates));
  EXPECT_EQ(ship.transform().localScale(), glm::vec3(2.0f));
}
