/*
 * Drives an animator state machine by hand, with no engine or scene: a test sets parameters,
 * advances time in fixed steps, then reads the current state, the normalised time or the evaluated
 * pose. Parameters set between two updates are acted on by the next one, so step counts run from
 * the update that fires a transition. The runner controller gives a base layer and a lean layer;
 * some tests alter a copy of it or build a small controller of their own. Warnings and errors are
 * counted in the log's captured messages, which outlive a single test and so are cleared before
 * counting.
 */
#include "engine/animation/animator_state_machine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/prop_clips.h"
#include "engine/core/log.h"
#include "runner_controller.h"

namespace engine {
namespace {

using P = BoneProperty;
// Seconds per update. The frame counts below are chosen against it: 20 frames are 0.4 s, for
// example.
constexpr float kFrame = 0.02F;

class RunnerMachine : public ::testing::Test {
 protected:
  // The machine is a member, so it is built before this body runs: whatever its construction logs
  // is cleared here, and the counts in the tests start at zero.
  RunnerMachine() {
    Log::SetEcho(false);
    Log::ClearCaptured();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) machine.Update(kFrame);
  }
  AnimatorStateMachine machine{testing_controllers::Runner()};
};

// The validation is called explicitly because messages from building the machine were already
// cleared by the fixture. The two state names are the layers' defaults, read before any update.
TEST_F(RunnerMachine, ControllerTableIsValid) {
  EXPECT_TRUE(ValidateController(*machine.controller()));
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
  EXPECT_EQ(machine.currentState(0), "Run");
  EXPECT_EQ(machine.currentState(1), "Upright");
}

TEST_F(RunnerMachine, ATriggerFiresOnceAndResets) {
  machine.SetTrigger("Jump");
  EXPECT_TRUE(machine.GetBool("Jump"));
  Frames(1);
  EXPECT_EQ(machine.currentState(), "Jump");
  EXPECT_FALSE(machine.GetBool("Jump"));  // consumed by the transition it fired

  // 20 frames are 0.4 s, while the jump may leave after 0.3 s.
  Frames(20);  // past the exit time, still grounded: back to running
  EXPECT_EQ(machine.currentState(), "Run");
  Frames(30);
  EXPECT_EQ(machine.currentState(), "Run");  // and no second jump from the same trigger
}

// A trigger stays set across updates until a transition takes it. Two are set in the same frame
// here: the base layer can use one at once, the other has to wait for its second condition.
TEST_F(RunnerMachine, AnUnusedTriggerWaitsUntilAStateUsesIt) {
  machine.SetBool("isSliding", true);
  Frames(1);
  ASSERT_EQ(machine.currentState(), "Slide");
  machine.SetTrigger("GameOverT");
  machine.SetBool("GameOverB", true);
  machine.SetTrigger("ChangeLane");  // the lean layer needs a lane direction too; none is given
  Frames(1);
  EXPECT_EQ(machine.currentState(), "Crash");
  EXPECT_FALSE(machine.GetBool("GameOverT"));
  EXPECT_TRUE(machine.GetBool("ChangeLane"));  // nothing could use it yet
  // The lane direction completes the lean's conditions, so the trigger left from the frame before
  // fires now without being set again.
  machine.SetInteger("Lane", -1);
  Frames(1);
  EXPECT_EQ(machine.currentState(1), "LeanLeft");
  EXPECT_FALSE(machine.GetBool("ChangeLane"));
}

// The trigger is set and reset with no update in between, so no transition gets to see it. The
// five frames are there to let the slide return to the run.
TEST_F(RunnerMachine, ResetTriggerTakesBackAPendingTrigger) {
  machine.SetBool("isSliding", true);
  Frames(1);
  machine.SetBool("isSliding", false);
  machine.SetTrigger("GameOverT");
  machine.ResetTrigger("GameOverT");
  Frames(5);
  EXPECT_EQ(machine.currentState(), "Run");
}

TEST_F(RunnerMachine, AnyStateTransitionDoesNotRestartItsOwnTarget) {
  machine.SetBool("GameOverB", true);
  machine.SetTrigger("GameOverT");
  Frames(10);
  ASSERT_EQ(machine.currentState(), "Crash");
  // Time that keeps growing shows the crash went on: entering the state again would have put it
  // back near 0.
  const float before = machine.normalisedTime();
  machine.SetTrigger("GameOverT");
  Frames(1);
  EXPECT_GT(machine.normalisedTime(), before);
  EXPECT_TRUE(machine.GetBool("GameOverT"));  // stays set: no transition may take it

  // The second trigger is still pending because nothing took it, so it has to be withdrawn
  // together with the bool, or it would stay set after the return to the run.
  machine.SetBool("GameOverB", false);  // the continue
  machine.ResetTrigger("GameOverT");
  Frames(10);
  EXPECT_EQ(machine.currentState(), "Run");
}

TEST_F(RunnerMachine, ExitTimeHoldsAJumpUntilHalfwayThrough) {
  machine.SetTrigger("Jump");
  Frames(1);   // the jump starts at time 0 and is 0.6 s long: 0.5 of it is 0.3 s
  // The checks sit on either side of the exit time rather than on it, where rounding could decide:
  // 0.28 / 0.6 is about 0.47 and 0.32 / 0.6 about 0.53, against 0.5.
  Frames(14);  // 0.28 s
  EXPECT_EQ(machine.currentState(), "Jump");
  Frames(2);  // 0.32 s
  EXPECT_EQ(machine.currentState(), "Run");
}

// The new state is reported as current from the moment the fade starts, not when it ends. Counted
// from the firing frame, the second frame is 0.02 s into the fade and the fourth 0.06 s, past its
// 0.05 s.
TEST_F(RunnerMachine, ACrossFadeBlendsTheTwoPoses) {
  machine.SetTrigger("GameOverT");  // 0.05 s cross-fade from Run to Crash
  machine.SetBool("GameOverB", true);
  Frames(1);
  EXPECT_TRUE(machine.isInTransition());
  EXPECT_EQ(machine.currentState(), "Crash");
  Frames(1);
  EXPECT_TRUE(machine.isInTransition());
  Frames(2);
  EXPECT_FALSE(machine.isInTransition());
}

TEST_F(RunnerMachine, LeanLayerRollsTheBodyWhileTheLegsKeepRunning) {
  Frames(6);
  const float legBefore = machine.Evaluate().Get("LegL", P::RotationX);
  machine.SetInteger("Lane", 1);
  machine.SetTrigger("ChangeLane");
  Frames(5);  // 0.1 s into a 0.3 s lean
  const Pose pose = machine.Evaluate();
  EXPECT_EQ(machine.currentState(1), "LeanRight");
  // A lean to the right is a negative roll. The wide bound checks the direction and a clear size
  // without tying the test to the curve's exact shape.
  EXPECT_LT(pose.Get("Body", P::RotationZ), -10.0F);
  EXPECT_NE(pose.Get("LegL", P::RotationX), legBefore);    // still running underneath
  EXPECT_FLOAT_EQ(pose.Get("Body", P::RotationX), 10.0F);  // the run's forward lean is untouched
  // Now 0.4 s after the lean began, so its 0.3 s are over and the layer has gone back by itself.
  // The roll must then be exactly 0, with no remainder of the lean.
  Frames(15);
  EXPECT_EQ(machine.currentState(1), "Upright");
  EXPECT_EQ(machine.Evaluate().Get("Body", P::RotationZ), 0.0F);
}

// The animator refills one pose every frame: what it gets must be what a fresh pose gets, also when
// the states change which bones they set (a lean that ends, a cross-fade that starts and finishes).
TEST_F(RunnerMachine, AReusedPoseEvaluatesLikeAFreshOne) {
  // Kept through the whole test, so entries made in one phase are still there in the next.
  Pose reused;
  const auto expectSame = [&](const char* when) {
    machine.Evaluate(reused);
    const Pose fresh = machine.Evaluate();
    // The comparison goes both ways. A bone left over in the reused pose is allowed, but its
    // properties must read as they do in a fresh pose that may lack the bone; the second loop then
    // checks that no bone of the fresh pose is absent.
    for (const auto& [bone, p] : reused.bones())
      for (int i = 0; i < kBonePropertyCount; ++i)
        EXPECT_EQ(p.Get(static_cast<P>(i)), fresh.Get(bone, static_cast<P>(i))) << when << " " << bone;
    for (const auto& [bone, p] : fresh.bones()) EXPECT_NE(reused.Find(bone), nullptr) << when << " " << bone;
  };
  Frames(6);
  expectSame("running");
  machine.SetInteger("Lane", 1);
  machine.SetTrigger("ChangeLane");
  Frames(5);
  expectSame("leaning");
  Frames(15);
  expectSame("upright again");
  machine.SetTrigger("GameOverT");
  machine.SetBool("GameOverB", true);
  // One frame after the trigger the 0.05 s fade is still running, so two states contribute to the
  // pose; five frames later it is over and the run's values must be gone.
  Frames(1);
  expectSame("cross-fading");
  Frames(5);
  expectSame("crashed");
}

// A pose reserved for the controller is filled by slot; a pose given anew (assigned, or reserved for
// more bones, which moves the slots) must be filled as right as the first, to the bit.
TEST_F(RunnerMachine, AReservedPoseEvaluatesLikeAFreshOneToTheBitWhateverIsDoneToIt) {
  Pose reserved;
  machine.ReserveEntries(reserved);
  // Stricter than comparing through Get: it looks at the stored values and at the flags that tell
  // a set property from one at rest. The ASSERT leaves just this lambda, so it protects the
  // dereferences below while the later phases still run.
  const auto expectSame = [&](const char* when) {
    machine.Evaluate(reserved);
    const Pose fresh = machine.Evaluate();
    for (const auto& [bone, p] : fresh.bones()) {
      const BonePose* got = reserved.Find(bone);
      ASSERT_NE(got, nullptr) << when << " " << bone;
      EXPECT_EQ(got->value, p.value) << when << " " << bone;
      EXPECT_EQ(got->set, p.set) << when << " " << bone;
    }
  };
  Frames(6);
  expectSame("running");
  machine.SetInteger("Lane", 1);
  machine.SetTrigger("ChangeLane");
  Frames(3);
  expectSame("leaning in");
  // The bones come out the same, but an assignment gives the pose a new layout, so slots found for
  // the old entries may not be reused on the strength of equal names.
  reserved = Pose{};  // new entries with the same bones
  machine.ReserveEntries(reserved);
  Frames(2);
  expectSame("leaning, into a pose given anew");
  // Taken before the extra bone is added. Assigning it back later takes that bone away again, so
  // the slots move a second time, in the other direction.
  Pose copy = reserved;
  reserved.Reserve("");  // a bone that sorts first: every slot moves
  Frames(15);
  expectSame("upright, with one more bone");
  machine.SetTrigger("GameOverT");
  machine.SetBool("GameOverB", true);
  Frames(1);
  expectSame("cross-fading");
  reserved = std::move(copy);
  machine.ReserveEntries(reserved);
  Frames(5);
  expectSame("crashed, into the copy");
}

// Expected time is 0.25 s times the speed, divided by the clip's 0.5 s, which is half the speed:
// 0.4 gives 0.2.
struct SpeedCase {
  float speed;
  float expectedTime;  // normalised time after 0.25 s of a 0.5 s clip
};

class SpeedScalesPlayback : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedScalesPlayback, OfEveryStateThatListensToIt) {
  AnimatorStateMachine machine(testing_controllers::Runner());
  machine.SetFloat("Speed", GetParam().speed);
  for (int i = 0; i < 25; ++i) machine.Update(0.01F);
  EXPECT_NEAR(machine.normalisedTime(), GetParam().expectedTime, 1e-4F);
}

// Speed 0 freezes the state. Speed 3 expects 1.5, so normalised time is not wrapped at the end of
// a looping clip but goes on counting rounds.
INSTANTIATE_TEST_SUITE_P(Speeds, SpeedScalesPlayback,
                         ::testing::Values(SpeedCase{0.0F, 0.0F}, SpeedCase{0.4F, 0.2F},
                                           SpeedCase{1.0F, 0.5F}, SpeedCase{2.0F, 1.0F},
                                           SpeedCase{3.0F, 1.5F}));

// With its parameter name empty the state plays at its own rate: 0.25 s of a 0.5 s clip is 0.5,
// where a speed of 3 would have given 1.5.
TEST(AnimatorStateMachine, StateWithoutASpeedParameterIgnoresSpeed) {
  auto c = std::make_shared<AnimatorController>(*testing_controllers::Runner());
  c->layers[0].states[0].speedParameter.clear();
  AnimatorStateMachine machine(c);
  machine.SetFloat("Speed", 3.0F);
  for (int i = 0; i < 25; ++i) machine.Update(0.01F);
  EXPECT_NEAR(machine.normalisedTime(), 0.5F, 1e-4F);
}

// The names a controller gives are found once: what they find must be what a look-up each frame
// would (a state's speed parameter of another kind, transitions naming states that are not there).
TEST(AnimatorStateMachine, NamesThatFindNothingChangeNothing) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Edges";
  c->parameters = {{"Speed", AnimatorParameterType::Int, 3.0F}, {"Go", AnimatorParameterType::Trigger, 0.0F}};
  AnimatorLayer& layer = c->layers.emplace_back();
  // Neither state has a clip, and the times expected below treat such a state as one second long.
  layer.states = {{"A", nullptr, 1.0F, "Speed"}, {"B", nullptr, 2.0F, "Missing"}};
  const std::vector<AnimatorCondition> go{{"Go", ConditionMode::If, 0.0F}};
  // Each of the first three transitions has one name that finds nothing: its source, its target,
  // its condition's parameter. They stand before the good one, so if one of them took the trigger,
  // the last could not fire. A missing parameter must also not count as true, or A would go to B
  // in the first update.
  layer.transitions = {{"Nowhere", "B", go, -1.0F, 0.0F, false},
                       {kAnyState, "Missing", go, -1.0F, 0.0F, false},
                       {"A", "B", {{"Gone", ConditionMode::If, 0.0F}}, -1.0F, 0.0F, false},
                       {kAnyState, "B", go, -1.0F, 0.0F, false}};
  AnimatorStateMachine machine(c);
  machine.Update(0.25F);
  EXPECT_FLOAT_EQ(machine.normalisedTime(), 0.25F);  // an integer "Speed" is no speed
  EXPECT_EQ(machine.currentState(), "A");
  machine.SetTrigger("Go");
  // B is entered at time 0 in this update. The next one adds 0.25 s at speed 2, which makes 0.5.
  machine.Update(0.25F);
  EXPECT_EQ(machine.currentState(), "B");  // by the last transition only
  EXPECT_FALSE(machine.GetBool("Go"));
  machine.Update(0.25F);
  EXPECT_FLOAT_EQ(machine.normalisedTime(), 0.5F);  // B at its own speed 2
}

// Half a second at half speed is a quarter of the one-second clip, and a quarter of one full turn
// is 90 degrees.
TEST(AnimatorStateMachine, PropControllerSpeedTurnsTheWheelsFaster) {
  const auto clip = prop_clips::Loop("Rover", 1.0F, {prop_clips::Spin("Wheel", P::RotationX)});
  AnimatorStateMachine machine(prop_clips::Controller(clip));
  machine.SetFloat("Speed", 0.5F);
  machine.Update(0.5F);
  EXPECT_NEAR(machine.Evaluate().Get("Wheel", P::RotationX), 90.0F, 1e-3F);
}

// A state found on one layer is enough to avoid the warning, and the other layer keeps what it was
// playing. A name found on no layer warns once and leaves both alone.
TEST_F(RunnerMachine, PlayJumpsOnEveryLayerThatHasTheState) {
  machine.Play("Slide");
  EXPECT_EQ(machine.currentState(0), "Slide");
  EXPECT_EQ(machine.currentState(1), "Upright");
  EXPECT_EQ(Log::Count(LogLevel::Warning), 0);

  machine.Play("Fly");
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
  EXPECT_TRUE(Log::Contains("Fly"));
  EXPECT_EQ(machine.currentState(0), "Slide");
}

TEST_F(RunnerMachine, PlayWithoutATimeKeepsAPlayingStateGoing) {
  Frames(10);
  const float time = machine.normalisedTime();
  machine.Play(0);  // Run is already playing
  EXPECT_FLOAT_EQ(machine.normalisedTime(), time);
  // A time given explicitly is obeyed even for the state that is playing, so this restarts it. The
  // time is a fraction of the clip, not seconds.
  machine.Play(0, -1, 0.0F);
  EXPECT_FLOAT_EQ(machine.normalisedTime(), 0.0F);
  machine.Play("Crash", 0, 0.5F);
  EXPECT_EQ(machine.currentState(), "Crash");
  EXPECT_FLOAT_EQ(machine.normalisedTime(), 0.5F);
}

// The call is a plain function pointer, so the lambdas in the table cannot capture anything.
struct MisuseCase {
  const char* label;
  void (*call)(AnimatorStateMachine&);
  const char* logged;
};

class ParameterMisuse : public ::testing::TestWithParam<MisuseCase> {};

// The log is cleared before the machine is built, so the count of one also means that building it
// gave no warning. The last three checks read the controller's initial values, which a call that
// went through, such as 3 into the float, would have changed.
TEST_P(ParameterMisuse, WarnsAndChangesNothing) {
  Log::SetEcho(false);
  Log::ClearCaptured();
  AnimatorStateMachine machine(testing_controllers::Runner());
  GetParam().call(machine);
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
  EXPECT_TRUE(Log::Contains(GetParam().logged));
  EXPECT_TRUE(machine.GetBool("isGrounded"));
  EXPECT_FALSE(machine.GetBool("Jump"));
  EXPECT_EQ(machine.GetFloat("Speed"), 1.0F);
}

// One unknown name and three calls of the wrong kind. Where the kind is the mistake, the text
// looked for can be the parameter's real kind instead of its name.
INSTANTIATE_TEST_SUITE_P(
    Misuse, ParameterMisuse,
    ::testing::Values(
        MisuseCase{"unknown", [](AnimatorStateMachine& m) { m.SetBool("isFlying", true); }, "isFlying"},
        MisuseCase{"bool as trigger", [](AnimatorStateMachine& m) { m.SetTrigger("isGrounded"); },
                   "isGrounded"},
        MisuseCase{"trigger as bool", [](AnimatorStateMachine& m) { m.SetBool("Jump", true); }, "trigger"},
        MisuseCase{"float as int", [](AnimatorStateMachine& m) { m.SetInteger("Speed", 3); }, "float"}),
    [](const auto& info) {
      // GoogleTest accepts no spaces in the name of a parameterised test, so they become
      // underscores; labels must still differ after that.
      std::string name = info.param.label;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

struct ValidationCase {
  const char* label;
  void (*spoil)(AnimatorController&);
  const char* logged;
};

class ControllerMistakes : public ::testing::TestWithParam<ValidationCase> {};

// Each case spoils its own copy of a valid controller in one place. Exactly one error is expected,
// so a mistake must not set off further reports about the same transition.
TEST_P(ControllerMistakes, AreEachReported) {
  Log::SetEcho(false);
  Log::ClearCaptured();
  AnimatorController c = *testing_controllers::Runner();
  GetParam().spoil(c);
  EXPECT_FALSE(ValidateController(c));
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);
  EXPECT_TRUE(Log::Contains(GetParam().logged));
}

// The indices depend on the order of the runner controller's transitions: number 5 of the base
// layer must test the bool isSliding, and number 2 of the lean layer must have an exit time and no
// conditions. Reordering that table means adjusting these cases. The parameter "jump" differs from
// the real one in case alone, so names are case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Table, ControllerMistakes,
    ::testing::Values(
        ValidationCase{"unknown target",
                       [](AnimatorController& c) { c.layers[0].transitions[2].to = "Jumping"; }, "Jumping"},
        ValidationCase{"unknown source",
                       [](AnimatorController& c) { c.layers[0].transitions[2].from = "Walk"; }, "Walk"},
        ValidationCase{
            "unknown parameter",
            [](AnimatorController& c) { c.layers[0].transitions[2].conditions[0].parameter = "jump"; },
            "jump"},
        ValidationCase{"bool tested as a number",
                       [](AnimatorController& c) {
                         c.layers[0].transitions[5].conditions[0].mode = ConditionMode::Greater;
                       },
                       "isSliding"},
        ValidationCase{"never leaves",
                       [](AnimatorController& c) { c.layers[1].transitions[2].exitTime = -1.0F; },
                       "neither conditions nor an exit time"},
        ValidationCase{"bad default state", [](AnimatorController& c) { c.layers[0].defaultState = "Sleep"; },
                       "Sleep"}),
    [](const auto& info) {
      std::string name = info.param.label;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

}  // namespace
}  // namespace engine
