/*
 * Builds looping clips from the curve helpers, with keys for spins and waves for bobs and sways,
 * and wraps a clip in a controller of one layer and one state.
 */
#include "engine/animation/prop_clips.h"

#include <memory>
#include <utility>

namespace engine::prop_clips {

BoneCurve Spin(std::string bone, BoneProperty axis, float turns) {
  // Linear keys keep the turning speed even. Two turns end at 720 degrees, the same orientation as
  // 0, so the wrap does not show; a fractional count would jump there.
  return KeyCurve(std::move(bone), axis, {{0.0F, 0.0F}, {1.0F, 360.0F * turns}}, Interpolation::Linear);
}

BoneCurve Bob(std::string bone, float height, float cycles) {
  return WaveCurve(std::move(bone), BoneProperty::PositionY, height, cycles);
}

BoneCurve Sway(std::string bone, BoneProperty axis, float degrees, float cycles) {
  return WaveCurve(std::move(bone), axis, degrees, cycles);
}

PoseClipRef Loop(std::string name, float seconds, std::vector<BoneCurve> curves) {
  auto clip = std::make_shared<PoseClip>();
  clip->name = std::move(name);
  clip->length = seconds;
  clip->loop = true;
  clip->curves = std::move(curves);
  return clip;
}

AnimatorControllerRef Controller(PoseClipRef clip) {
  auto controller = std::make_shared<AnimatorController>();
  // The name is copied before the clip is moved into the state below; a null clip gets "Prop".
  controller->name = clip ? clip->name : "Prop";
  controller->parameters = {{"Speed", AnimatorParameterType::Float, 1.0F}};
  AnimatorLayer& layer = controller->layers.emplace_back();
  layer.states.push_back({"Play", std::move(clip)});
  return controller;
}

}  // namespace engine::prop_clips
