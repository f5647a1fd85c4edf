#pragma once
// How the run feels in the hand (Vibrate, platform/haptics/vibrate.h): a crash is a short hard knock,
// an item firing a light tap that a player feels without mistaking it for one.

#include "platform/haptics/haptics.h"

namespace run {

inline constexpr platform::haptics::Rumble kCrashRumble{0.9f, 0.35f};
inline constexpr platform::haptics::Rumble kItemRumble{0.35f, 0.12f};

}  // namespace run
