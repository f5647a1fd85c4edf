#pragma once
// Procedural clips for a small humanoid built from parts: a "Body" with "Head", "ArmL", "ArmR",
// "LegL" and "LegR" as its descendants (found by name anywhere below the animator's object). Each
// limb's pivot is its shoulder or hip, hanging down -y; the model faces +z.
//
//   clip        loops  length  what it shows
//   Idle        yes    2.4 s   breathing, a slow look around
//   Run         yes    0.5 s   one stride of each leg, arms swinging against them, the body bobbing
//   Jump        no     0.6 s   legs tuck, arms go up, held at the top until the state is left
//   Slide       yes    0.6 s   leaning far back, legs forward, a slight jitter of the ground
//   LeanLeft    no     0.3 s   the body rolls into a move to the left and back (a layer on top of Run)
//   LeanRight   no     0.3 s   the same to the right
//   Crash       no     0.9 s   knocked back and down, arms flung, held
//
// Clips touch only these bones' local rotations and the body's local position, so the object itself
// stays free for the game's movement.

#include "engine/animation/pose_clip.h"

namespace content::astronaut_clips {

[[nodiscard]] engine::PoseClipRef Idle();
[[nodiscard]] engine::PoseClipRef Run();
[[nodiscard]] engine::PoseClipRef Jump();
[[nodiscard]] engine::PoseClipRef Slide();
[[nodiscard]] engine::PoseClipRef LeanLeft();
[[nodiscard]] engine::PoseClipRef LeanRight();
[[nodiscard]] engine::PoseClipRef Crash();

}  // namespace content::astronaut_clips
