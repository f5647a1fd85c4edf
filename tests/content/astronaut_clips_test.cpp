/*
 * Checks the astronaut's pose clips as plain data: each clip comes from its factory function and
 * is then read curve by curve or sampled into a Pose, with no engine running. A table-driven suite
 * applies the same checks of name, loop flag, length and bone names to each listed clip. The tests
 * after it sample fixed times to pin down the motion itself: loops that join, leans that mirror
 * each other and legs that alternate.
 */
#include "content/astronaut_clips.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace content {
namespace {

using namespace engine;

struct ClipCase {
  const char* name;
  // A function pointer rather than a clip, so the clip is made inside the running test and not
  // while the table is being built.
  PoseClipRef (*make)();
  bool loops;
};

class AstronautClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(AstronautClip, MovesOnlyTheAstronautsBones) {
  const std::set<std::string> bones = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"};
  const PoseClipRef clip = GetParam().make();
  EXPECT_EQ(clip->name, GetParam().name);
  EXPECT_EQ(clip->loop, GetParam().loops);
  EXPECT_GT(clip->length, 0.0F);
  for (const BoneCurve& curve : clip->curves) EXPECT_TRUE(bones.contains(curve.bone)) << curve.bone;
}

INSTANTIATE_TEST_SUITE_P(Clips, AstronautClip,
                         ::testing::Values(ClipCase{"Idle", astronaut_clips::Idle, true},
                                           ClipCase{"Run", astronaut_clips::Run, true},
                                           ClipCase{"Jump", astronaut_clips::Jump, false},
                                           ClipCase{"Slide", astronaut_clips::Slide, true},
                                           ClipCase{"LeanLeft", astronaut_clips::LeanLeft, false},
                                           ClipCase{"LeanRight", astronaut_clips::LeanRight, false},
                                           ClipCase{"Crash", astronaut_clips::Crash, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AstronautClips, LoopsJoinWithoutAPop) {
  // These are the clips the table above marks as looping; a new looping clip has to be added here
  // too.
  for (const PoseClipRef& clip : {astronaut_clips::Idle(), astronaut_clips::Run(), astronaut_clips::Slide()})
    for (const BoneCurve& curve : clip->curves)
      EXPECT_NEAR(curve.Evaluate(0.0F), curve.Evaluate(1.0F), 1e-3F) << clip->name << " " << curve.bone;
}

TEST(AstronautClips, LeansGoToOppositeSidesAndComeBackUpright) {
  Pose left, right;
  astronaut_clips::LeanLeft()->Sample(0.35F, left);
  astronaut_clips::LeanRight()->Sample(0.35F, right);
  EXPECT_GT(left.Get("Body", BoneProperty::RotationZ), 10.0F);
  EXPECT_LT(right.Get("Body", BoneProperty::RotationZ), -10.0F);
  // Sampled into the pose that still holds the lean from 0.35, so the exact zero also shows that
  // sampling overwrites the earlier value.
  astronaut_clips::LeanLeft()->Sample(1.0F, left);
  EXPECT_EQ(left.Get("Body", BoneProperty::RotationZ), 0.0F);
}

TEST(AstronautClips, RunSwingsTheLegsAgainstEachOther) {
  Pose pose;
  astronaut_clips::Run()->Sample(0.25F, pose);
  EXPECT_GT(pose.Get("LegL", BoneProperty::RotationX), 30.0F);
  EXPECT_LT(pose.Get("LegR", BoneProperty::RotationX), -30.0F);
  EXPECT_LT(pose.Get("ArmL", BoneProperty::RotationX), -30.0F);  // each arm against its leg
}

}  // namespace
}  // namespace content
