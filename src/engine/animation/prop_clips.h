#pragma once
// Simple looping motions for the track's props (a rover's wheels, a drifting probe, a blinking
// beacon's arm), and a one-state controller to play them on an Animator.
//
//   auto clip = prop_clips::Loop("Rover", 0.8F, {prop_clips::Spin("WheelL", BoneProperty::RotationX),
//                                                prop_clips::Spin("WheelR", BoneProperty::RotationX),
//                                                prop_clips::Bob("Chassis", 0.03F, 2.0F)});
//   animator.SetController(prop_clips::Controller(clip));   // float "Speed" (1) scales it
//
// In a looping clip every motion completes whole cycles, so the loop has no seam.

#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/pose_clip.h"

namespace engine::prop_clips {

// `turns` whole turns per loop about the given rotation axis (negative: the other way round).
[[nodiscard]] BoneCurve Spin(std::string bone, BoneProperty axis, float turns = 1.0F);
// Up and down by `height` either side of rest, `cycles` times per loop.
[[nodiscard]] BoneCurve Bob(std::string bone, float height, float cycles = 1.0F);
// A rock about an axis by `degrees` either side, `cycles` times per loop.
[[nodiscard]] BoneCurve Sway(std::string bone, BoneProperty axis, float degrees, float cycles = 1.0F);

[[nodiscard]] PoseClipRef Loop(std::string name, float seconds, std::vector<BoneCurve> curves);

// One state, "Play", showing `clip`, with the float parameter "Speed" (default 1) scaling it.
[[nodiscard]] AnimatorControllerRef Controller(PoseClipRef clip);

}  // namespace engine::prop_clips
