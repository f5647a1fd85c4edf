#include "engine/animation/pose_clip.h"

#include <gtest/gtest.h>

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
const BoneCurve kEase = KeyCurve("Leg", P::RotationX, {{0.0F, 0.0F}, {1.0F, 10.0F}});
const BoneCurve kHold = KeyCurve("Leg", P::RotationX, {{0.25F, 5.0F}, {0.75F, -5.0F}});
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
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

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
  base.Override(lean, 0.5F);
  EXPECT_FLOAT_EQ(base.Get("Body", P::RotationZ), 9.0F);
  EXPECT_FLOAT_EQ(base.Get("Body", P::RotationX), 10.0F);
  EXPECT_FLOAT_EQ(base.Get("LegL", P::RotationX), 40.0F);
}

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
