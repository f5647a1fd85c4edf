// The runner on a real piece of track: its per-step jump and fall, the lane lock and snap, its probes,
// coins and the obstacle test. Frames of 0.02 s give exactly one physics step each.

#include "run/runner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/null_audio_backend.h"
#include "content/sound_bank.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "track_fixture.h"

namespace {

// Tests call the runner's requests directly and then step the engine. y() is the height of the
// feet, near 0 on the ground, and x() is 0 in the middle lane.
class RunnerTest : public TrackTest {
 protected:
  float y() const { return runnerObject->transform().position().y; }
  float x() const { return runnerObject->transform().position().x; }

  // Heights gained by each of the next `steps` physics steps.
  std::vector<float> Rises(int steps) {
    // Steps one at a time and records the difference in height. The world moves on meanwhile, so
    // tests also call it just to let time pass in a jump.
    std::vector<float> rises;
    for (int i = 0; i < steps; ++i) {
      const float before = y();
      Step();
      rises.push_back(y() - before);
    }
    return rises;
  }

  // Counts over the whole test, so a second request that must stay silent leaves the number as it
  // was. Needs the null backend, as the cast is unchecked.
  int Played(const engine::ClipRef& clip) {
    auto& backend = static_cast<engine::NullAudioBackend&>(engine.Service<engine::AudioService>().system().backend());
    int n = 0;
    for (const engine::NullVoice& v : backend.history()) n += v.clip == clip ? 1 : 0;
    return n;
  }

  // A solid box of `size` whose centre is at `centre`, standing still.
  engine::GameObject& Box(glm::vec3 centre, glm::vec3 size) {
    // `size` is the full edge length, not half of it: a box of width 1 centred at 3.5 has its near
    // side at 3.
    engine::GameObject& box = engine.CreateObject("Box");
    box.transform().SetPosition(centre);
    box.AddComponent<engine::BoxCollider>(size);
    return box;
  }

  // Requires that the runner has found its animator; the pointer is not checked.
  engine::Animator& animator() { return *runner->an; }
};

struct JumpCase {
  float setting;
  std::vector<float> rises;  // per step
};

class JumpArc : public RunnerTest, public ::testing::WithParamInterface<JumpCase> {};

// The number of expected rises sets how many steps are run.
TEST_P(JumpArc, RisesThenLosesItsPowerPerAirborneStep) {
  // Set before InputUp, which takes the setting over into jumppower. In the air the setting 0.67
  // gives 0.67 - 0.2 = 0.47 and drops the power to 0.63, so the next step gives 0.43.
  runner->jumppowerSetting = GetParam().setting;
  runner->InputUp();
  const std::vector<float> rises = Rises(static_cast<int>(GetParam().rises.size()));
  for (size_t i = 0; i < rises.size(); ++i) EXPECT_NEAR(rises[i], GetParam().rises[i], 1e-4) << "step " << i + 1;
}

// 0.67 in the first step (still within ground range), then jumppower − 0.2 while jumppower loses 0.04;
// with the power-up 0.92 and 0.03.
INSTANTIATE_TEST_SUITE_P(Settings, JumpArc,
                         ::testing::Values(JumpCase{0.67f, {0.67f, 0.47f, 0.43f, 0.39f, 0.35f, 0.31f}},
                                           JumpCase{0.92f, {0.92f, 0.72f, 0.69f, 0.66f, 0.63f, 0.60f}}));

// Everything is read before a step is run, so InputUp itself must set the trigger, the power and
// the sound, and the animator has had no chance to use up the trigger.
TEST_F(RunnerTest, JumpStartsWithItsTriggerAndSound) {
  runner->InputUp();
  EXPECT_TRUE(animator().GetBool("Jump"));
  EXPECT_FLOAT_EQ(runner->jumppower, 0.67f);
  EXPECT_EQ(Played(runner->JumpCrip), 1);
}

// Three steps bring the runner to 1.57, clear of the ground. An accepted second request would put
// the power back to 0.67 and play the sound again.
TEST_F(RunnerTest, AJumpRequestInTheAirDoesNothing) {
  runner->InputUp();
  Rises(3);
  const float power = runner->jumppower;
  runner->InputUp();
  EXPECT_FLOAT_EQ(runner->jumppower, power);
  EXPECT_EQ(Played(runner->JumpCrip), 1);
}

// After eight steps the runner is about 3.12 up, so there is room for a full step of falling. The
// request sets the power to -1, and the usual 0.2 comes off on top: -1.2 in the next step.
TEST_F(RunnerTest, ADownRequestInTheAirFallsFast) {
  runner->InputUp();
  Rises(8);
  runner->InpuDown();
  EXPECT_FLOAT_EQ(runner->jumppower, -1.0f);
  EXPECT_FALSE(runner->isSliding);
  EXPECT_NEAR(Rises(1)[0], -1.2f, 1e-4);
}

// The arc takes roughly 27 steps, so 60 end well after landing. The power has gone negative on the
// way down and landing does not reset it; a check for "on the ground" must therefore use
// isGrounded, not jumppower.
TEST_F(RunnerTest, LandingKeepsTheJumpPowerItHadAndStandsOnTheGround) {
  runner->InputUp();
  Rises(60);
  EXPECT_LT(runner->jumppower, 0.0f);
  EXPECT_TRUE(runner->isGrounded());
  EXPECT_NEAR(y(), 0.0f, 0.05f);
}

// Lanes 0, 1 and 2 lie at x = -3.5, 0 and 3.5, and the runner starts in lane 1. The lock lasts 10
// steps and the tests run 12 so that the snap is included.
TEST_F(RunnerTest, LaneChangesLockForAFifthOfASecondThenSnapOntoTheLane) {
  runner->InpuRight();
  EXPECT_TRUE(runner->isChangingLane);
  EXPECT_EQ(runner->Lane, 2);
  EXPECT_EQ(Played(runner->MoveCripr), 1);
  EXPECT_TRUE(engine::Log::Contains("Move Right!!!!!!!!!!"));
  runner->ChangeLane(-1);  // ignored while locked
  EXPECT_EQ(runner->Lane, 2);
  Step(12);  // the lock ends 0.2 s later and the next step snaps
  EXPECT_FALSE(runner->isChangingLane);
  EXPECT_EQ(x(), 3.5f);  // exactly, although the move aimed 4 units to the side
  // The turn made for the lane change must be undone by the snap, down to the exact identity
  // rotation.
  EXPECT_EQ(runnerObject->transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Of these two requests only the first counts, since it sets the lock. That is why the runner
  // ends in lane 1 and not in lane 0.
  runner->ChangeLane(-1);
  runner->ChangeLane(-1);
  Step(12);
  EXPECT_EQ(runner->Lane, 1);
  EXPECT_EQ(x(), 0.0f);
  runner->InpuLeft();
  Step(12);
  EXPECT_EQ(runner->Lane, 0);
  EXPECT_EQ(x(), -3.5f);
  // Four moves to the left were asked for, two of them during a lock; the ignored ones play no
  // sound.
  EXPECT_EQ(Played(runner->MoveCripl), 2);
}

// Checked without a step: the turn happens in ChangeLane itself and does not wait for the
// movement.
TEST_F(RunnerTest, ALaneChangeTurnsTheRunnerTowardsTheNewLane) {
  runner->ChangeLane(1);
  EXPECT_GT(runnerObject->transform().forward().x, 0.3f);
}

class RunnerLean : public RunnerTest, public ::testing::WithParamInterface<int> {};

// The body's top tilts towards the lane the runner moves to (about 18 degrees), and is back to the run's
// own slight sway after the lean.
TEST_P(RunnerLean, TheBodyLeansTowardsTheSideItMovesTo) {
  // Multiplying by the direction makes a lean to either side positive, so one threshold serves
  // both cases.
  const int direction = GetParam();
  const engine::Transform& body = *runnerObject->transform().Find("Body");
  EXPECT_NEAR(body.up().x, 0.0f, 0.05f);
  runner->ChangeLane(direction);
  // 0.1 s, halfway through the lock. A full lean of 18 degrees would give about 0.31 for up().x,
  // so 0.15 asks for a clear tilt but not for its peak.
  Step(5);
  EXPECT_GT(body.up().x * static_cast<float>(direction), 0.15f);
  Step(30);
  EXPECT_NEAR(body.up().x, 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(LeftAndRight, RunnerLean, ::testing::Values(-1, 1));

// A move past the last lane changes neither the lane nor plays a sound, but it still costs the
// player the lock.
TEST_F(RunnerTest, ARefusedMoveAtTheEdgeStillLocksAndAnimates) {
  runner->ChangeLane(1);
  // 0.22 s, just past the lock of the first move, so the next request is not ignored.
  Step(11);
  // Clears the trigger left by the first move; a true value below can then come only from the
  // refused one.
  animator().ResetTrigger("ChangeLane");
  runner->ChangeLane(1);  // already in lane 2
  EXPECT_EQ(runner->Lane, 2);
  EXPECT_TRUE(runner->isChangingLane);
  EXPECT_TRUE(animator().GetBool("ChangeLane"));
  runner->ChangeLane(-1);  // within the lock: ignored
  EXPECT_EQ(runner->Lane, 2);
  EXPECT_EQ(Played(runner->MoveCripr), 1);
  EXPECT_EQ(Played(runner->MoveCripl), 0);
}

// The lane still changes in the air; only the animation is held back. The trigger is cleared first
// so that an earlier setting cannot be mistaken for a new one.
TEST_F(RunnerTest, ALaneChangeInTheAirDoesNotAnimate) {
  runner->InputUp();
  Rises(3);
  animator().ResetTrigger("ChangeLane");
  runner->ChangeLane(1);
  EXPECT_EQ(runner->Lane, 2);
  EXPECT_FALSE(animator().GetBool("ChangeLane"));
}

struct SideCase {
  float nearSide;  // distance from the runner's centre to the obstacle's near side
  bool refused;
};

class SideProbe : public RunnerTest, public ::testing::WithParamInterface<SideCase> {};

// Half the box's width is added to its centre, which puts the near side exactly at the distance of
// the case. 3 and 4 lie on either side of the limit of 3.5. A refusal is silent and keeps the
// lane, yet the lock is set either way.
TEST_P(SideProbe, RefusesALaneChangeTowardsAnObstacleWithin3AndAHalf) {
  Box(glm::vec3(GetParam().nearSide + 0.5f, 1.0f, 0.0f), glm::vec3(1.0f, 2.0f, 1.0f));
  runner->ChangeLane(1);
  EXPECT_EQ(runner->Lane, GetParam().refused ? 1 : 2);
  EXPECT_EQ(Played(runner->MoveCripr), GetParam().refused ? 0 : 1);
  EXPECT_TRUE(runner->isChangingLane);
}

INSTANTIATE_TEST_SUITE_P(Distances, SideProbe, ::testing::Values(SideCase{3.0f, true}, SideCase{4.0f, false}));

// The slide shrinks the controller and must give back the exact standing shape, or the runner
// would go on with the wrong size after its first slide.
TEST_F(RunnerTest, SlidingChangesTheShapeAndLastsOneAndAHalfSeconds) {
  runner->InpuDown();
  auto* cc = runnerObject->GetComponent<engine::CharacterController>();
  EXPECT_TRUE(runner->isSliding);
  EXPECT_TRUE(animator().GetBool("isSliding"));
  EXPECT_FLOAT_EQ(cc->height(), 0.0f);
  EXPECT_FLOAT_EQ(cc->radius(), 0.03f);
  EXPECT_FLOAT_EQ(cc->center().y, 0.01f);
  Step(50);  // 1 s
  runner->InpuDown();  // restarts the 1.5 s
  // 1.4 s after the second request and 2.4 s after the first: still sliding only because the time
  // was restarted. Six more steps make 1.52 s, just past the end.
  Step(70);
  EXPECT_TRUE(runner->isSliding);
  Step(6);
  EXPECT_FALSE(runner->isSliding);
  EXPECT_FALSE(animator().GetBool("isSliding"));
  EXPECT_FLOAT_EQ(runner->SlidingTime, 0.0f);
  EXPECT_FLOAT_EQ(cc->height(), 0.24f);
  EXPECT_FLOAT_EQ(cc->radius(), 0.07f);
  EXPECT_FLOAT_EQ(cc->center().y, 0.125f);
}

// Both checks come before any step, so the requests themselves must end the slide.
TEST_F(RunnerTest, AJumpOrALaneChangeEndsASlideAtOnce) {
  runner->InpuDown();
  runner->InputUp();
  EXPECT_FALSE(runner->isSliding);
  // Lets the jump land. In the air InpuDown means a fast fall, and no slide would begin for the
  // lane change to end.
  Step(60);
  runner->InpuDown();
  runner->InpuRight();
  EXPECT_FALSE(runner->isSliding);
}

struct ProbeCase {
  float bottom;  // of an obstacle 0.5 ahead
  bool sliding;
  bool lost;
};

class ObstacleProbe : public RunnerTest, public ::testing::WithParamInterface<ProbeCase> {};

// Probe heights: 1.1 above the feet standing, 0.1 sliding.
TEST_P(ObstacleProbe, SeesWhatIsWithinReachAtItsHeight) {
  // The slide is started, and given three steps, before the box exists, so the probe is already at
  // its low height when the obstacle appears.
  if (GetParam().sliding) {
    runner->InpuDown();
    Step(3);
  }
  // Separates a run lost beforehand from one lost to the box.
  ASSERT_FALSE(lost());
  const float top = 3.0f;
  // The box reaches from `bottom` up to 3 with its front at 0.65. For a bottom of 1.2 the centre
  // is 2.1 and the height 1.8.
  Box(glm::vec3(0.0f, (GetParam().bottom + top) / 2, 0.65f + 0.25f), glm::vec3(3.0f, top - GetParam().bottom, 0.5f));
  Step();
  EXPECT_EQ(lost(), GetParam().lost);
}

// Standing, the probe at 1.1 meets a box that starts at 1.0 and passes under one at 1.2. Sliding,
// the probe at 0.1 passes under 0.55, which would stop a standing runner.
INSTANTIATE_TEST_SUITE_P(Heights, ObstacleProbe,
                         ::testing::Values(ProbeCase{0.0f, false, true}, ProbeCase{1.0f, false, true},
                                           ProbeCase{1.2f, false, false}, ProbeCase{0.0f, true, true},
                                           ProbeCase{0.55f, true, false}));

// The front is at 0.75 here against 0.65 above, so the probe's reach ends between the two. A
// change to the reach has to stay inside that gap.
TEST_F(RunnerTest, AnObstacleJustBeyondReachDoesNotEndTheRun) {
  Box(glm::vec3(0.0f, 1.0f, 0.75f + 0.25f), glm::vec3(3.0f, 2.0f, 0.5f));
  Step(5);
  EXPECT_FALSE(lost());
}

// The loss has to reach three places: the runner ends its slide and its controller, the animator
// goes to the crash, and the director stops.
TEST_F(RunnerTest, HittingAnObstacleEndsTheRunAndSwitchesTheRunnerOff) {
  // A speed other than 0, so that the 0 read below must come from the loss.
  director->Speed = 20.0f;
  runner->InpuDown();
  Box(glm::vec3(0.0f, 1.0f, 0.5f), glm::vec3(3.0f, 2.0f, 0.4f));
  Step();
  ASSERT_TRUE(lost());
  EXPECT_FALSE(runner->isSliding);
  EXPECT_TRUE(animator().GetBool("GameOverB"));
  EXPECT_EQ(animator().stateMachine().currentState(0), "Crash");  // "GameOverT" fired the crash
  EXPECT_FALSE(runnerObject->GetComponent<engine::CharacterController>()->enabled());
  EXPECT_FLOAT_EQ(director->Speed, 0.0f);  // the director got "GameOver"
  const glm::vec3 at = runnerObject->transform().position();
  runner->InputUp();  // requests still run but the runner no longer steps
  Step(10);
  EXPECT_EQ(runnerObject->transform().position(), at);
}

// The multiplier applies per coin: two coins at 2 make 4. The plain sphere is also a trigger and
// passes through the runner, which must neither count it nor lose the run.
TEST_F(RunnerTest, CoinsCountWithTheMultiplierAndOtherTriggersNothing) {
  engine::GameObject& set = Spawn(scenes::kCoinSetPool, 3.0f);
  engine::GameObject& plain = engine.CreateObject("Trigger");
  plain.transform().SetPosition(glm::vec3(0.0f, 1.0f, 6.5f));
  plain.AddComponent<engine::SphereCollider>(0.5f).SetIsTrigger(true);
  runner->CoinMagnification = 2;
  // 60 steps at 0.2 move things 12 units, so the coins from 3 and the sphere from 6.5 end up
  // behind the runner. The sphere is moved by hand at the pace of Scroll, 10 × 0.02.
  for (int i = 0; i < 60; ++i) {
    Step();
    Scroll(10.0f, 0.02f);
    plain.transform().Translate(glm::vec3(0.0f, 0.0f, -0.2f));
  }
  EXPECT_EQ(director->CountCoin, 4);  // two coins, two each
  EXPECT_EQ(director->CoinText->text(), "4");
  for (engine::Transform* coin : set.transform().children()) EXPECT_FALSE(coin->gameObject().activeSelf());
  EXPECT_TRUE(set.activeSelf());  // the set keeps moving; only its coins are hidden
  EXPECT_FALSE(lost());
}

enum class Pose { Running, Sliding, HighInAJump };

struct CoinReachCase {
  Pose pose;
  int lane;  // of the coin set; the runner runs on lane 1
  int coins;
  // GoogleTest finds this friend by the argument's type and prints the case in words instead of
  // raw bytes.
  friend void PrintTo(const CoinReachCase& c, std::ostream* os) {
    *os << (c.pose == Pose::Running ? "running" : c.pose == Pose::Sliding ? "sliding" : "jumping") << " lane " << c.lane;
  }
};

class CoinReach : public RunnerTest, public ::testing::WithParamInterface<CoinReachCase> {};

// A coin line in the runner's lane passes under a sliding runner and is collected; one in the next lane,
// or below the top of a jump, stays where it is.
TEST_P(CoinReach, CollectsTheCoinsOfItsOwnLaneUnlessHighAboveThem) {
  const CoinReachCase c = GetParam();
  // The track moves 0.4 per step, so a set at 4 comes level with the runner after 10 steps, when
  // the jump is about 3.46 up and near its top. On landing, around step 27, the set is well
  // behind.
  Spawn(scenes::kCoinSetPool, c.pose == Pose::HighInAJump ? 4.0f : 3.0f, c.lane);
  if (c.pose == Pose::Sliding) runner->Slide();
  if (c.pose == Pose::HighInAJump) runner->InputUp();
  for (int i = 0; i < 40; ++i) {
    Step();
    Scroll(20.0f, 0.02f);
  }
  EXPECT_EQ(director->CountCoin, c.coins);
  EXPECT_FALSE(lost());
}

// Lanes 0 and 2 with a sliding runner check that the changed shape does not reach sideways into
// the next lane.
INSTANTIATE_TEST_SUITE_P(Poses, CoinReach,
                         ::testing::Values(CoinReachCase{Pose::Running, 1, 2}, CoinReachCase{Pose::Sliding, 1, 2},
                                           CoinReachCase{Pose::Sliding, 0, 0}, CoinReachCase{Pose::Sliding, 2, 0},
                                           CoinReachCase{Pose::Running, 2, 0}, CoinReachCase{Pose::HighInAJump, 1, 0}));

enum class KeyEffect { LaneLeft, LaneRight, Jump, Slide };

struct KeyCase {
  engine::Key key;
  KeyEffect effect;
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << engine::KeyName(c.key); }
};

class RunnerKeys : public RunnerTest, public ::testing::WithParamInterface<KeyCase> {};

// The key is held for one step so that the input goes through the engine's own update rather than
// a direct call. Starting in lane 1 leaves room for a move to either side.
TEST_P(RunnerKeys, EachKeyMovesTheRunner) {
  auto& script = engine.Service<engine::InputSystem>().script();
  script.PressKey(GetParam().key);
  Step();
  script.ReleaseKey(GetParam().key);
  switch (GetParam().effect) {
    case KeyEffect::LaneLeft: EXPECT_EQ(runner->Lane, 0); break;
    case KeyEffect::LaneRight: EXPECT_EQ(runner->Lane, 2); break;
    case KeyEffect::Jump: EXPECT_GT(runner->jumppower, 0.0f); break;
    case KeyEffect::Slide: EXPECT_TRUE(runner->isSliding); break;
  }
}

// The key's name becomes the test's name, so it has to be unique and free of spaces and signs.
INSTANTIATE_TEST_SUITE_P(
    Table, RunnerKeys,
    ::testing::Values(KeyCase{engine::Key::A, KeyEffect::LaneLeft}, KeyCase{engine::Key::LeftArrow, KeyEffect::LaneLeft},
                      KeyCase{engine::Key::D, KeyEffect::LaneRight}, KeyCase{engine::Key::RightArrow, KeyEffect::LaneRight},
                      KeyCase{engine::Key::Space, KeyEffect::Jump}, KeyCase{engine::Key::W, KeyEffect::Jump},
                      KeyCase{engine::Key::UpArrow, KeyEffect::Jump}, KeyCase{engine::Key::S, KeyEffect::Slide},
                      KeyCase{engine::Key::DownArrow, KeyEffect::Slide}),
    [](const auto& info) { return std::string(engine::KeyName(info.param.key)); });

}  // namespace
