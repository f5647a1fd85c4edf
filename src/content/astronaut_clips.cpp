/*
 * Builds the figure's poses as sets of curves, one per bone and property. Each public function
 * makes its clip on the first call, keeps it in a function-local static and hands out the same one
 * afterwards, so callers share clips and must not expect a private copy. Make fills in the clip,
 * and Lean sits on top of it for the two mirrored rolls. Key times run from 0 to 1 whatever the
 * clip's length in seconds.
 */
#include "content/astronaut_clips.h"

#include <memory>
#include <utility>

namespace content::astronaut_clips {

using engine::BoneCurve;
using engine::ConstantCurve;
using engine::KeyCurve;
using engine::WaveCurve;
using engine::BoneProperty;
using engine::PoseClip;
using engine::PoseClipRef;
namespace {

using P = BoneProperty;

PoseClipRef Make(const char* name, float length, bool loop, std::vector<BoneCurve> curves) {
  auto clip = std::make_shared<PoseClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = loop;
  clip->curves = std::move(curves);
  return clip;
}

// The sign of `degrees` picks the side. Both curves start and end at 0, so the roll leaves nothing
// behind; the head turns against the body and peaks a little later. With 18, the body reaches 18
// at 0.35 and the head -7.2 at 0.45.
PoseClipRef Lean(const char* name, float degrees) {
  // Only the body's roll: on a layer above Run the legs keep running underneath.
  return Make(name, 0.3F, false,
              {KeyCurve("Body", P::RotationZ, {{0.0F, 0.0F}, {0.35F, degrees}, {1.0F, 0.0F}}),
               KeyCurve("Head", P::RotationZ, {{0.0F, 0.0F}, {0.45F, -0.4F * degrees}, {1.0F, 0.0F}})});
}

}  // namespace

PoseClipRef Idle() {
  // Where a looping clip gives its waves a cycle count, it is a whole number, so the wave ends
  // where it began; 1.5 would jump at the seam. The legs move in other clips, so their rest pose
  // is stated here as constant curves.
  static const PoseClipRef clip = Make(
      "Idle", 2.4F, true,
      {WaveCurve("Body", P::PositionY, 0.008F), WaveCurve("Body", P::RotationX, 1.5F, 1.0F, 0.25F),
       WaveCurve("Head", P::RotationY, 12.0F, 1.0F, 0.0F), WaveCurve("Head", P::RotationX, 3.0F, 2.0F, 0.1F),
       WaveCurve("ArmL", P::RotationZ, 2.5F, 1.0F, 0.0F, -6.0F),
       WaveCurve("ArmR", P::RotationZ, 2.5F, 1.0F, 0.5F, 6.0F), ConstantCurve("LegL", P::RotationX, 0.0F),
       ConstantCurve("LegR", P::RotationX, 0.0F)});
  return clip;
}

PoseClipRef Run() {
  // The legs are half a cycle apart, and each arm shares the phase of the opposite leg, so left
  // arm and right leg swing together. Change one phase and its partner has to follow.
  static const PoseClipRef clip = Make(
      "Run", 0.5F, true,
      {WaveCurve("LegL", P::RotationX, 42.0F), WaveCurve("LegR", P::RotationX, 42.0F, 1.0F, 0.5F),
       WaveCurve("ArmL", P::RotationX, 36.0F, 1.0F, 0.5F), WaveCurve("ArmR", P::RotationX, 36.0F),
       ConstantCurve("ArmL", P::RotationZ, -8.0F), ConstantCurve("ArmR", P::RotationZ, 8.0F),
       // Two bobs per stride (one per footfall), the body leaning into the run.
       WaveCurve("Body", P::PositionY, 0.02F, 2.0F, 0.0F, 0.02F), ConstantCurve("Body", P::RotationX, 10.0F),
       WaveCurve("Body", P::RotationY, 4.0F), WaveCurve("Head", P::RotationX, 2.5F, 2.0F, 0.25F, -6.0F)});
  return clip;
}

PoseClipRef Jump() {
  // The first keys of the arms' roll, the body's pitch and the head's pitch (8 either way, 10 and
  // -6) repeat the values Run holds or swings around, so a jump out of a run starts without a snap
  // there. The last keys are not neutral: they are the pose that is held.
  static const PoseClipRef clip =
      Make("Jump", 0.6F, false,
           {KeyCurve("LegL", P::RotationX, {{0.0F, 20.0F}, {0.35F, -70.0F}, {1.0F, -45.0F}}),
            KeyCurve("LegR", P::RotationX, {{0.0F, -10.0F}, {0.35F, -55.0F}, {1.0F, -30.0F}}),
            KeyCurve("ArmL", P::RotationZ, {{0.0F, -8.0F}, {0.3F, -150.0F}, {1.0F, -120.0F}}),
            KeyCurve("ArmR", P::RotationZ, {{0.0F, 8.0F}, {0.3F, 150.0F}, {1.0F, 120.0F}}),
            ConstantCurve("ArmL", P::RotationX, 0.0F), ConstantCurve("ArmR", P::RotationX, 0.0F),
            KeyCurve("Body", P::RotationX, {{0.0F, 10.0F}, {0.4F, -8.0F}, {1.0F, 0.0F}}),
            KeyCurve("Body", P::PositionY, {{0.0F, 0.0F}, {0.4F, 0.03F}, {1.0F, 0.02F}}),
            KeyCurve("Head", P::RotationX, {{0.0F, -6.0F}, {0.4F, -15.0F}, {1.0F, -8.0F}})});
  return clip;
}

PoseClipRef Slide() {
  // The body is lowered by 0.07 and shakes by 0.004 around that, three times per loop. The head's
  // 35 degrees take back part of the body's -62, and the uneven legs, -85 and -70, keep the pose
  // from looking stiff.
  static const PoseClipRef clip = Make(
      "Slide", 0.6F, true,
      {ConstantCurve("Body", P::RotationX, -62.0F),
       WaveCurve("Body", P::PositionY, 0.004F, 3.0F, 0.0F, -0.07F),
       ConstantCurve("LegL", P::RotationX, -85.0F), ConstantCurve("LegR", P::RotationX, -70.0F),
       WaveCurve("ArmL", P::RotationX, 3.0F, 3.0F, 0.0F, 50.0F),
       WaveCurve("ArmR", P::RotationX, 3.0F, 3.0F, 0.5F, 50.0F), ConstantCurve("ArmL", P::RotationZ, -20.0F),
       ConstantCurve("ArmR", P::RotationZ, 20.0F), ConstantCurve("Head", P::RotationX, 35.0F)});
  return clip;
}

PoseClipRef LeanLeft() {
  static const PoseClipRef clip = Lean("LeanLeft", 18.0F);
  return clip;
}

PoseClipRef LeanRight() {
  // The negative angle mirrors both curves: the body rolls to -18 and the head to +7.2.
  static const PoseClipRef clip = Lean("LeanRight", -18.0F);
  return clip;
}

PoseClipRef Crash() {
  // The body goes slightly too far and settles back: pitch reaches -85 at 0.7 and ends at -80,
  // height reaches -0.1 at 0.75 and ends at -0.09. The arms differ in angle and timing so that the
  // fall doesn't look symmetrical. Nothing returns to neutral, because the figure stays down.
  static const PoseClipRef clip =
      Make("Crash", 0.9F, false,
           {KeyCurve("Body", P::RotationX, {{0.0F, 10.0F}, {0.25F, -35.0F}, {0.7F, -85.0F}, {1.0F, -80.0F}}),
            KeyCurve("Body", P::PositionY, {{0.0F, 0.0F}, {0.3F, 0.03F}, {0.75F, -0.1F}, {1.0F, -0.09F}}),
            KeyCurve("Body", P::PositionZ, {{0.0F, 0.0F}, {0.75F, -0.12F}, {1.0F, -0.12F}}),
            KeyCurve("ArmL", P::RotationZ, {{0.0F, -8.0F}, {0.3F, -130.0F}, {1.0F, -95.0F}}),
            KeyCurve("ArmR", P::RotationZ, {{0.0F, 8.0F}, {0.35F, 140.0F}, {1.0F, 100.0F}}),
            ConstantCurve("ArmL", P::RotationX, 0.0F), ConstantCurve("ArmR", P::RotationX, 0.0F),
            KeyCurve("LegL", P::RotationX, {{0.0F, 0.0F}, {0.4F, -50.0F}, {1.0F, -20.0F}}),
            KeyCurve("LegR", P::RotationX, {{0.0F, 0.0F}, {0.5F, -30.0F}, {1.0F, -10.0F}}),
            KeyCurve("Head", P::RotationX, {{0.0F, 0.0F}, {0.3F, -30.0F}, {1.0F, -15.0F}})});
  return clip;
}

}  // namespace content::astronaut_clips
