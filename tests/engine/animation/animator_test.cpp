/*
 * Runs the animator component inside a real engine and checks what reaches the objects'
 * transforms. A test builds a small hierarchy, adds an animator with a controller to its root and
 * steps whole frames; the animator advances its state machine and applies the resulting pose to
 * the descendants whose names match. The pose is relative to a rest pose: positions are added to
 * it and turns are multiplied onto it. Expected values therefore come from the rest values plus
 * either the animator's own state machine or constant curves.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/prop_clips.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "runner_controller.h"

namespace engine {
namespace {

using P = BoneProperty;

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    Log::SetEcho(false);
    Log::ClearCaptured();
  }

  // An astronaut: root → Body → (Head, ArmL, ArmR, LegL, LegR), as the runner's template builds it.
  GameObject& BuildAstronaut() {
    GameObject& root = engine.CreateObject("Runner");
    GameObject& body = engine.CreateObject("Body", &root);
    // A rest height other than zero makes a pose that replaced the position distinguishable from
    // one added to it.
    body.transform().SetLocalPosition({0.0F, 0.5F, 0.0F});
    for (const char* part : {"Head", "ArmL", "ArmR", "LegL", "LegR"}) engine.CreateObject(part, &body);
    return root;
  }

  // Turn about the x axis in degrees, comparable with a pose's RotationX as long as the bone has
  // no other rotation.
  static float Pitch(const GameObject& bone) {
    return glm::degrees(glm::pitch(bone.transform().localRotation()));
  }

  // Whole engine frames of 0.02 s, the same step for all animators in the scene.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(0.02F);
  }

  Engine engine;
};

TEST_F(AnimatorTest, PosesTheNamedBonesFromTheirRestPose) {
  GameObject& root = BuildAstronaut();
  Animator& an = root.AddComponent<Animator>(testing_controllers::Runner());
  Step(6);  // 0.12 s into a 0.5 s stride

  GameObject* leg = FindDescendant(root, "LegL");
  GameObject* body = FindDescendant(root, "Body");
  ASSERT_NE(leg, nullptr);
  const float expected = an.stateMachine().Evaluate().Get("LegL", P::RotationX);
  // Makes sure the leg is well away from rest at this moment; otherwise a bone that did not move
  // at all could pass the next check.
  EXPECT_GT(std::abs(expected), 20.0F);
  EXPECT_NEAR(Pitch(*leg), expected, 0.01F);
  EXPECT_NEAR(body->transform().localPosition().y,
              0.5F + an.stateMachine().Evaluate().Get("Body", P::PositionY), 1e-5F);
  EXPECT_EQ(root.transform().localRotation(), glm::quat(1, 0, 0, 0));  // the object itself is the game's
}

TEST_F(AnimatorTest, ATriggerSetInUpdateIsTakenInTheSameFrame) {
  GameObject& root = BuildAstronaut();
  Animator& an = root.AddComponent<Animator>(testing_controllers::Runner());
  Step(1);
  // Set between two frames, as a game script would do it: the very next frame has to enter the
  // jump and use up the trigger.
  an.SetTrigger("Jump");
  Step(1);
  EXPECT_EQ(an.stateMachine().currentState(), "Jump");
  EXPECT_FALSE(an.GetBool("Jump"));
}

TEST_F(AnimatorTest, SpeedParameterScalesPlaybackThroughTheComponent) {
  GameObject& slow = BuildAstronaut();
  GameObject& fast = BuildAstronaut();
  Animator& a = slow.AddComponent<Animator>(testing_controllers::Runner());
  Animator& b = fast.AddComponent<Animator>(testing_controllers::Runner());
  b.SetFloat("Speed", 2.0F);
  Step(5);
  EXPECT_NEAR(b.stateMachine().normalisedTime(), 2.0F * a.stateMachine().normalisedTime(), 1e-5F);
}

TEST_F(AnimatorTest, AStateWithoutAClipPutsItsBonesBackAtRest) {
  GameObject& root = engine.CreateObject("Rover");
  GameObject& wheel = engine.CreateObject("Wheel", &root);
  // The rest turn is not the identity, so going back to rest cannot be confused with a rotation
  // simply being cleared.
  wheel.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0F), glm::vec3(0, 1, 0)));
  const glm::quat rest = wheel.transform().localRotation();

  auto controller = std::make_shared<AnimatorController>(
      *prop_clips::Controller(prop_clips::Loop("Rover", 1.0F, {prop_clips::Spin("Wheel", P::RotationX)})));
  // The state has a name but a null clip, so its pose sets no bone.
  controller->layers[0].states.push_back({"Parked", nullptr});
  Animator& an = root.AddComponent<Animator>(controller);
  Step(10);
  // Ten frames turn the wheel by about 72 degrees, which brings the dot product down to about
  // 0.81. At rest its absolute value is 1; the sign is dropped because a quaternion and its
  // negative are the same turn.
  EXPECT_GT(std::abs(glm::dot(wheel.transform().localRotation(), rest) - 1.0F), 1e-3F);
  an.Play("Parked");
  Step(1);
  EXPECT_NEAR(std::abs(glm::dot(wheel.transform().localRotation(), rest)), 1.0F, 1e-6F);
}

TEST_F(AnimatorTest, AMissingBoneIsReportedOnceAndTheRestStillMove) {
  // This model has no head and no arms, though the controller's clips move them.
  GameObject& root = engine.CreateObject("Runner");
  GameObject& body = engine.CreateObject("Body", &root);
  GameObject& leg = engine.CreateObject("LegL", &body);
  root.AddComponent<Animator>(testing_controllers::Runner());
  Step(6);
  EXPECT_TRUE(Log::Contains("no bone named 'Head'"));
  // The number itself is left open, since several bones are missing; what matters is that six more
  // frames add nothing to it.
  const int warnings = Log::Count(LogLevel::Warning);
  Step(6);
  EXPECT_EQ(Log::Count(LogLevel::Warning), warnings);
  EXPECT_GT(std::abs(Pitch(leg)), 1.0F);
}

TEST_F(AnimatorTest, EachBoneTakesItsOwnCurvesWhateverTheirOrderAndTheOthersStayAtRest) {
  // Curves of one bone apart and together, a curve of a bone the model does not have ("Bb", between
  // two that it has), and a bone no curve moves ("D").
  GameObject& root = engine.CreateObject("Prop");
  // The objects are created in reverse order of name, and the curves below come in yet another
  // order, so matching bones to curves by position would go wrong.
  std::map<std::string, GameObject*> bone;
  for (const char* name : {"D", "C", "B", "A"}) {
    bone[name] = &engine.CreateObject(name, &root);
    bone[name]->transform().SetLocalPosition({1.0F, 2.0F, 3.0F});
  }
  root.AddComponent<Animator>(prop_clips::Controller(prop_clips::Loop(
      "Prop", 1.0F,
      {ConstantCurve("B", P::PositionX, 10.0F), ConstantCurve("A", P::PositionY, 20.0F),
       ConstantCurve("Bb", P::PositionY, 99.0F), ConstantCurve("B", P::PositionZ, 30.0F),
       ConstantCurve("C", P::PositionX, 40.0F), ConstantCurve("C", P::PositionY, 50.0F)})));
  Step(2);
  // Rest (1, 2, 3) plus the curves: B gets 1 + 10 = 11 and 3 + 30 = 33 from two curves that are
  // not neighbours. These small whole numbers are exact in a float, so the comparison needs no
  // tolerance.
  const std::map<std::string, glm::vec3> expected{
      {"A", {1.0F, 22.0F, 3.0F}}, {"B", {11.0F, 2.0F, 33.0F}}, {"C", {41.0F, 52.0F, 3.0F}}, {"D", {1.0F, 2.0F, 3.0F}}};
  for (const auto& [name, at] : expected) EXPECT_EQ(bone[name]->transform().localPosition(), at) << name;
}

// A bone's turn is its rest turn times the pose's angles, to the bit, in every frame: while the angles
// change, while they hold, and after the rest pose is taken again.
TEST_F(AnimatorTest, EveryFramesTurnIsTheRestTimesThePosesAnglesToTheBit) {
  GameObject& runner = BuildAstronaut();
  // With a rest turn about another axis, multiplying in the wrong order would give a different
  // result.
  FindDescendant(runner, "LegL")->transform().SetLocalRotation(glm::angleAxis(0.3F, glm::vec3(0, 0, 1)));
  Animator& stride = runner.AddComponent<Animator>(testing_controllers::Runner());
  GameObject& prop = engine.CreateObject("Prop");
  for (const char* name : {"Swaying", "Held"}) {
    engine.CreateObject(name, &prop).transform().SetLocalRotation(glm::angleAxis(-0.7F, glm::vec3(1, 0, 0)));
  }
  Animator& props = prop.AddComponent<Animator>(prop_clips::Controller(prop_clips::Loop(
      "Prop", 0.4F,
      {prop_clips::Sway("Swaying", P::RotationY, 25.0F), ConstantCurve("Held", P::RotationX, 30.0F),
       ConstantCurve("Held", P::RotationZ, -10.0F)})));
  struct Watched {
    Animator* animator;
    GameObject* bone;
    glm::quat rest;
  };
  std::vector<Watched> watched;
  // Records the present rotations as rest, so it has to run before the next frame poses the bones:
  // once before the first step, and again directly after Rebind, which takes the rest pose from
  // the same rotations.
  const auto watch = [&] {
    watched.clear();
    for (auto [animator, bone] : {std::pair{&stride, FindDescendant(runner, "LegL")},
                                  std::pair{&stride, FindDescendant(runner, "Head")},
                                  std::pair{&props, FindDescendant(prop, "Swaying")},
                                  std::pair{&props, FindDescendant(prop, "Held")}})
      watched.push_back({animator, bone, bone->transform().localRotation()});
  };
  watch();
  // 60 frames are 1.2 s, so the prop's 0.4 s clip goes round three times and its loop seam is
  // covered too.
  for (int frame = 0; frame < 60; ++frame) {
    if (frame == 30) {  // the rest pose taken again, in the middle of a stride and of a sway
      stride.Rebind();
      props.Rebind();
      watch();
    }
    Step(1);
    for (const Watched& w : watched) {
      const Pose pose = w.animator->stateMachine().Evaluate();
      const std::string& name = w.bone->name();
      const glm::quat want = w.rest * EulerDegreesToQuat({pose.Get(name, P::RotationX), pose.Get(name, P::RotationY),
                                                          pose.Get(name, P::RotationZ)});
      const glm::quat got = w.bone->transform().localRotation();
      // Compares bytes, which is stricter than ==: a zero of the other sign would count as a
      // difference.
      EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << name << " in frame " << frame;
    }
  }
}

// A bare name is found at any depth, while a path names each step from the root's children down. A
// path that breaks off at its last part gives null rather than the deepest object reached.
TEST_F(AnimatorTest, FindDescendantFollowsNamesAndPaths) {
  GameObject& root = BuildAstronaut();
  EXPECT_EQ(FindDescendant(root, "Head")->name(), "Head");
  EXPECT_EQ(FindDescendant(root, "Body/ArmR")->name(), "ArmR");
  EXPECT_EQ(FindDescendant(root, "Runner"), nullptr);  // not the object itself
  EXPECT_EQ(FindDescendant(root, "Body/Tail"), nullptr);
}

}  // namespace
}  // namespace engine
