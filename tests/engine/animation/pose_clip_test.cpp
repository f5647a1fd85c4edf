/*
 * Checks the data underneath the state machine: curves evaluated at a time, clips that sample
 * their curves into a pose, and poses that are blended or layered. Clip times are fractions of the
 * clip's length, not seconds. A pose keeps its entries sorted by bone name and carries a layout
 * number that changes when entries are made or the pose is replaced; a slot is an index into those
 * entries and holds good as long as that number does. The paired blend and override rely on both
 * poses having the same bones.
 */
#include "engine/animation/pose_clip.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/animation/prop_clips.h"

namespace engine {
namespace {

using P = BoneProperty;

struct CurveCase {
  const char* label;
  BoneCurve curve;
  float time;
  float value;
};

class CurveValues : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveValues, AtTime) {
  EXPECT_NEAR(GetParam().curve.Evaluate(GetParam().time), GetParam().value, 1e-4F);
}

const BoneCurve kRamp =
    KeyCurve("Wheel", P::RotationX, {{0.0F, 0.0F}, {1.0F, 360.0F}}, Interpolation::Linear);
// Given no interpolation, keys ease in and out: a tenth of the way gives 0.028 of the 10 degrees,
// so 0.28, where a straight line would give 1.
const BoneCurve kEase = KeyCurve("Leg", P::RotationX, {{0.0F, 0.0F}, {1.0F, 10.0F}});
// The keys start after 0 and end before 1, which leaves time on both sides for the value to be
// held.
const BoneCurve kHold = KeyCurve("Leg", P::RotationX, {{0.25F, 5.0F}, {0.75F, -5.0F}});
// Two cycles a clip put the peak at an eighth of it and the trough at three eighths; the amplitude
// of 2 around the offset 1 gives 3 and -1.
const BoneCurve kSine = WaveCurve("Body", P::PositionY, 2.0F, 2.0F, 0.0F, 1.0F);

INSTANTIATE_TEST_SUITE_P(Curves, CurveValues,
                         ::testing::Values(CurveCase{"linear start", kRamp, 0.0F, 0.0F},
                                           CurveCase{"linear quarter", kRamp, 0.25F, 90.0F},
                                           CurveCase{"linear end", kRamp, 1.0F, 360.0F},
                                           CurveCase{"smooth middle", kEase, 0.5F, 5.0F},
                                           CurveCase{"smooth eases in", kEase, 0.1F,
                                                     0.28F},  // 3u² - 2u³ at u = 0.1
                                           CurveCase{"holds before first key", kHold, 0.0F, 5.0F},
                                           CurveCase{"holds after last key", kHold, 1.0F, -5.0F},
                                           CurveCase{"wave at its offset", kSine, 0.0F, 1.0F},
                                           CurveCase{"wave peak, two cycles a clip", kSine, 0.125F, 3.0F},
                                           CurveCase{"wave trough", kSine, 0.375F, -1.0F}),
                         [](const auto& info) {
                           std::string name = info.param.label;
                           // Labels contain commas as well as spaces, so everything that is not a
                           // letter or digit is replaced.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// Looping, 1.25 becomes 0.25 and a quarter of 360 is 90. Without the loop the same time is held at
// the last key, and a negative time at the first.
TEST(PoseClip, LoopingClipsWrapAndOthersHoldTheirEnds) {
  PoseClip clip;
  clip.curves = {kRamp};
  Pose pose;
  clip.loop = true;
  clip.Sample(1.25F, pose);
  EXPECT_NEAR(pose.Get("Wheel", P::RotationX), 90.0F, 1e-3F);
  clip.loop = false;
  clip.Sample(1.25F, pose);
  EXPECT_NEAR(pose.Get("Wheel", P::RotationX), 360.0F, 1e-3F);
  clip.Sample(-0.5F, pose);
  EXPECT_NEAR(pose.Get("Wheel", P::RotationX), 0.0F, 1e-3F);
}

// A property that one pose lacks counts as 0 there: 40 fades to 40 * 0.75 = 30, and -60 comes in
// as -60 * 0.25 = -15.
TEST(Pose, BlendTreatsMissingPropertiesAsRest) {
  Pose a, b;
  a.Set("LegL", P::RotationX, 40.0F);
  b.Set("Body", P::RotationX, -60.0F);
  const Pose mid = Pose::Blend(a, b, 0.25F);
  EXPECT_FLOAT_EQ(mid.Get("LegL", P::RotationX), 30.0F);
  EXPECT_FLOAT_EQ(mid.Get("Body", P::RotationX), -15.0F);
}

TEST(Pose, OverrideChangesOnlyWhatTheLayerSets) {
  Pose base;
  base.Set("Body", P::RotationX, 10.0F);
  base.Set("Body", P::RotationZ, 0.0F);
  base.Set("LegL", P::RotationX, 40.0F);
  Pose lean;
  lean.Set("Body", P::RotationZ, 18.0F);
  // Half of the way from 0 to 18 is 9. The forward lean of the same bone stays, because the choice
  // is made for each property and not for each bone.
  base.Override(lean, 0.5F);
  EXPECT_FLOAT_EQ(base.Get("Body", P::RotationZ), 9.0F);
  EXPECT_FLOAT_EQ(base.Get("Body", P::RotationX), 10.0F);
  EXPECT_FLOAT_EQ(base.Get("LegL", P::RotationX), 40.0F);
}

// What keeps a pose's layout (its entries where they are) and what gives it a new one.
TEST(Pose, TheLayoutChangesExactlyWhenTheEntriesDo) {
  Pose pose;
  pose.Set("Body", P::RotationX, 1.0F);
  pose.Reserve("Leg");
  const std::uint64_t layout = pose.layout();
  Pose layer;
  layer.Set("Leg", P::PositionY, 2.0F);

  // All of these work on entries that already exist: the layer holds just Leg, which was reserved
  // above, and Clear empties the entries without removing them.
  pose.Set("Body", P::RotationY, 3.0F);
  pose.Reserve("Leg");
  (void)pose.Entry("Body");
  pose.Override(layer, 0.5F);
  pose.BlendTowards(layer, 0.5F);
  pose.Clear();
  EXPECT_EQ(pose.layout(), layout) << "nothing made";

  // Copies, assigned poses and moved ones get numbers of their own even when their bones are
  // equal, so slots remembered for one pose are not taken as valid for another.
  const Pose copy = pose;
  EXPECT_NE(copy.layout(), pose.layout());
  Pose assigned;
  const std::uint64_t before = assigned.layout();
  assigned = pose;
  EXPECT_NE(assigned.layout(), before);
  EXPECT_NE(assigned.layout(), pose.layout());
  Pose moved = std::move(assigned);
  EXPECT_NE(moved.layout(), pose.layout());

  // The layer now has a bone the pose lacks, so the same Override call that left the layout alone
  // above has to make an entry.
  layer.Set("Arm", P::RotationZ, 1.0F);
  pose.Override(layer, 1.0F);
  EXPECT_NE(pose.layout(), layout) << "Override made Arm";
  const std::uint64_t withArm = pose.layout();
  pose.Set("Antenna", P::RotationX, 1.0F);
  EXPECT_NE(pose.layout(), withArm) << "Set made Antenna";
}

TEST(Pose, ASlotNamesTheEntryOfItsBoneUntilTheLayoutChanges) {
  Pose pose;
  pose.Reserve("Body");
  pose.Reserve("Leg");
  EXPECT_EQ(pose.SlotOf("Arm"), -1);
  pose.EntryAt(pose.SlotOf("Leg")).Set(P::PositionY, 2.0F);
  EXPECT_EQ(pose.Get("Leg", P::PositionY), 2.0F);
  // Slot 1 belonged to Leg and now belongs to Body. The last check, Body still at 0, shows that
  // nothing was written through the old number.
  pose.Reserve("Arm");  // sorts first: Leg moves to slot 2
  ASSERT_EQ(pose.SlotOf("Leg"), 2);
  pose.EntryAt(2).Set(P::PositionY, 4.0F);
  pose.EntryAt(pose.SlotOf("Arm")).Set(P::RotationZ, 5.0F);
  EXPECT_EQ(pose.Get("Leg", P::PositionY), 4.0F);
  EXPECT_EQ(pose.Get("Arm", P::RotationZ), 5.0F);
  EXPECT_EQ(pose.Get("Body", P::PositionY), 0.0F);
}

// Paired in order, the entries get what the look-ups by name give, to the bit.
TEST(Pose, BlendAndOverrideOfTheSameBonesMatchTheLookUps) {
  // Each pose leaves some properties unset, so the cases covered are a property set in both, in
  // the first alone and in the second alone.
  Pose a, b;
  for (const char* bone : {"Arm", "Body", "Leg"}) {
    a.Reserve(bone);
    b.Reserve(bone);
  }
  a.Set("Arm", P::RotationX, 0.3F);
  a.Set("Leg", P::PositionY, -1.7F);
  b.Set("Arm", P::RotationX, 2.9F);
  b.Set("Body", P::RotationZ, 11.1F);
  // The paired calls match entries by position, so equal bones are their precondition and are
  // checked before using them.
  ASSERT_TRUE(a.SameBones(b));
  Pose byName = a, paired = a;
  // The uneven weights leave rounding in the results, so a formula that was merely equivalent on
  // paper could show up as a difference.
  byName.BlendTowards(b, 0.37F);
  paired.BlendTowardsSameBones(b, 0.37F);
  byName.Override(b, 0.61F);
  paired.OverrideSameBones(b, 0.61F);
  for (const auto& [bone, p] : byName.bones()) {
    EXPECT_EQ(paired.Find(bone)->value, p.value) << bone;
    EXPECT_EQ(paired.Find(bone)->set, p.set) << bone;
  }
  b.Reserve("Tail");
  EXPECT_FALSE(a.SameBones(b));
}

// Sampling works on the fraction, so the 0.8 s length plays no part: an eighth of two turns is 90
// degrees. Just before the end the angle is close to 720 rather than 0, so the seam is compared as
// orientations and not as angles.
TEST(PropClips, ASpinTurnsEvenlyAndSeamlessly) {
  const PoseClipRef clip = prop_clips::Loop("Rover", 0.8F, {prop_clips::Spin("Wheel", P::RotationX, 2.0F)});
  Pose pose;
  clip->Sample(0.125F, pose);
  EXPECT_NEAR(pose.Get("Wheel", P::RotationX), 90.0F, 1e-3F);
  clip->Sample(0.0F, pose);
  const glm::quat start = EulerDegreesToQuat(pose.Find("Wheel")->eulerDegrees());
  clip->Sample(0.99999F, pose);
  const glm::quat end = EulerDegreesToQuat(pose.Find("Wheel")->eulerDegrees());
  EXPECT_NEAR(std::abs(glm::dot(start, end)), 1.0F, 1e-4F);  // the same orientation either side of the seam
}

}  // namespace
}  // namespace engine
