#pragma once
// PoseClip: a procedural animation clip, written as data. Each curve moves one property of one bone
// over the clip's normalised time (0 at the start, 1 at the end):
//
//   value(t) = keys(t) + wave.offset + wave.amplitude × sin(2π × (wave.cycles × t + wave.phase))
//
// Keys are (time, value) pairs in increasing time; between keys the value eases (Smooth, a Catmull-Rom
// spline) or moves evenly (Linear, e.g. a wheel's 0 → 360 turn); before the first key and after the last
// it holds. A curve without keys is its wave alone. A looping clip wraps its time; one that does not
// holds its last pose (a jump's tuck, a crash's fall) until its state is left.
//
// Bones are named descendants of the animator's object ("Body", "ArmL", or a path "Body/Head").

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/pose.h"

namespace engine {

struct Keyframe {
  float time = 0;  // normalised, 0..1
  float value = 0;
};

struct Wave {
  float amplitude = 0;
  float cycles = 1;  // whole cycles per clip keep a loop seamless
  float phase = 0;   // in cycles
  float offset = 0;
};

enum class Interpolation { Smooth, Linear };

struct BoneCurve {
  std::string bone;
  BoneProperty property = BoneProperty::RotationX;
  std::vector<Keyframe> keys;
  Wave wave;
  Interpolation interpolation = Interpolation::Smooth;

  [[nodiscard]] float Evaluate(float normalisedTime) const;
};

struct PoseClip {
  std::string name;
  float length = 1.0F;  // seconds at speed 1
  bool loop = true;
  std::vector<BoneCurve> curves;

  // Samples the clip at a normalised time (any value: loops wrap, others clamp to 0..1).
  void Sample(float normalisedTime, Pose& pose) const;
  // The same into the entries at these slots of `pose` (Pose::EntryAt), one per curve in order, found
  // while the pose's layout was what it is now: no look-up by name.
  void SampleSlots(float normalisedTime, Pose& pose, const int* slots) const;
};

using PoseClipRef = std::shared_ptr<const PoseClip>;

// Shorthands for writing clips.
[[nodiscard]] BoneCurve WaveCurve(std::string bone, BoneProperty property, float amplitude,
                                  float cycles = 1.0F, float phase = 0.0F, float offset = 0.0F);
[[nodiscard]] BoneCurve KeyCurve(std::string bone, BoneProperty property, std::vector<Keyframe> keys,
                                 Interpolation interpolation = Interpolation::Smooth);
[[nodiscard]] BoneCurve ConstantCurve(std::string bone, BoneProperty property, float value);

}  // namespace engine
