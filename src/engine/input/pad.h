#pragma once
// The game controller's buttons and axes, as the engine reports them (SDL's game controller layout:
// A at the bottom of the face buttons, B at the right).
//
// Axes go from -1 to 1 (the left stick's y up is positive; a trigger from 0 released to 1 pressed).
// The stick's four directions and the right trigger are also reported as buttons, so game code reads
// edges the same way for all: a direction goes down when its axis passes 0.5 and up when it comes back
// under 0.3 (the gap keeps a stick resting near the threshold from chattering).

#include <cstddef>

namespace engine {

enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  StickUp,       // from the left stick
  StickDown,
  StickLeft,
  StickRight,
  RightTrigger,  // from its axis
  Count
};

enum class PadAxis { LeftX, LeftY, RightTrigger, Count };

inline constexpr std::size_t kPadButtonCount = static_cast<std::size_t>(PadButton::Count);
inline constexpr std::size_t kPadAxisCount = static_cast<std::size_t>(PadAxis::Count);
inline constexpr float kPadPressAt = 0.5F;
inline constexpr float kPadReleaseBelow = 0.3F;

[[nodiscard]] constexpr std::size_t PadIndex(PadButton button) { return static_cast<std::size_t>(button); }
[[nodiscard]] constexpr std::size_t PadIndex(PadAxis axis) { return static_cast<std::size_t>(axis); }

}  // namespace engine
