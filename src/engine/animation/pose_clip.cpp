/*
 * Turns a clip's curves into bone values at one moment. Both sampling methods bring the time into
 * range first, then evaluate each curve and write the result into its bone's entry, found by name
 * or by a slot looked up beforehand. Properties without a curve keep what the pose already held.
 * The helpers at the end fill in curves as plain data.
 */
#include "engine/animation/pose_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717958647692F;

float EvaluateKeys(const std::vector<Keyframe>& keys, float t, Interpolation interpolation) {
  if (keys.empty()) return 0.0F;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The first key later than t. The two returns above ensure it is neither the first key nor the
  // end, so both i0 and i1 are valid.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const std::size_t i1 = static_cast<std::size_t>(next - keys.begin());
  const std::size_t i0 = i1 - 1;
  const Keyframe& a = keys[i0];
  const Keyframe& b = keys[i1];
  const float span = b.time - a.time;
  if (span <= 0.0F) return b.value;
  const float u = (t - a.time) / span;
  if (interpolation == Interpolation::Linear) return a.value + u * (b.value - a.value);

  // Catmull-Rom tangents from the neighbours; flat at the ends so held poses settle.
  const float m0 = i0 > 0 ? (b.value - keys[i0 - 1].value) / (b.time - keys[i0 - 1].time) * span : 0.0F;
  // The slope between the neighbours, times span to make it per unit of u. Keys 0, 10, 30 at times
  // 0, 0.5, 1 give 30 / 1 * 0.5 = 15 here, and the next segment's m0 is also 15, so the speed does
  // not jump at the key.
  const float m1 =
      i1 + 1 < keys.size() ? (keys[i1 + 1].value - a.value) / (keys[i1 + 1].time - a.time) * span : 0.0F;
  const float u2 = u * u, u3 = u2 * u;
  // Cubic Hermite weights: u 0 gives a.value and u 1 gives b.value.
  return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value +
         (u3 - u2) * m1;
}

}  // namespace

float BoneCurve::Evaluate(float normalisedTime) const {
  float value = EvaluateKeys(keys, normalisedTime, interpolation) + wave.offset;
  if (wave.amplitude != 0.0F)
    value += wave.amplitude * std::sin(kTwoPi * (wave.cycles * normalisedTime + wave.phase));
  return value;
}

namespace {

// Loops wrap their time, others clamp it.
float ClipTime(const PoseClip& clip, float normalisedTime) {
  float t = normalisedTime;
  if (clip.loop) {
    // floor wraps negative times too: 2.25 becomes 0.25 and -0.25 becomes 0.75. Exactly 1 becomes
    // 0, the loop's start.
    t -= std::floor(t);
  } else {
    t = std::clamp(t, 0.0F, 1.0F);
  }
  return t;
}

}  // namespace

void PoseClip::Sample(float normalisedTime, Pose& pose) const {
  const float t = ClipTime(*this, normalisedTime);
  // A bone's curves usually come together: its entry is looked up once for them.
  BonePose* entry = nullptr;
  const std::string* entryBone = nullptr;
  for (const BoneCurve& curve : curves) {
    if (entryBone == nullptr || *entryBone != curve.bone) {
      // The pointer stays good while later curves add bones, since map entries do not move.
      entry = &pose.Entry(curve.bone);
      entryBone = &curve.bone;
    }
    entry->Set(curve.property, curve.Evaluate(t));
  }
}

void PoseClip::SampleSlots(float normalisedTime, Pose& pose, const int* slots) const {
  const float t = ClipTime(*this, normalisedTime);
  // `slots` must hold one valid slot for each curve, in curve order.
  for (const BoneCurve& curve : curves) pose.EntryAt(*slots++).Set(curve.property, curve.Evaluate(t));
}

BoneCurve WaveCurve(std::string bone, BoneProperty property, float amplitude, float cycles, float phase,
                    float offset) {
  BoneCurve curve;
  curve.bone = std::move(bone);
  curve.property = property;
  curve.wave = {amplitude, cycles, phase, offset};
  return curve;
}

BoneCurve KeyCurve(std::string bone, BoneProperty property, std::vector<Keyframe> keys,
                   Interpolation interpolation) {
  BoneCurve curve;
  curve.bone = std::move(bone);
  curve.property = property;
  curve.keys = std::move(keys);
  curve.interpolation = interpolation;
  return curve;
}

BoneCurve ConstantCurve(std::string bone, BoneProperty property, float value) {
  // With amplitude 0 the sine is skipped and only the offset remains, so cycles and phase have no
  // effect.
  return WaveCurve(std::move(bone), property, 0.0F, 1.0F, 0.0F, value);
}

}  // namespace engine
